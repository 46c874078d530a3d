/*
 * Runs one script through the given engine and maps the outcome to the two streams and an exit
 * code. The presence of a value, not its text, decides success.
 */
#include "ScriptRunner.h"

#include "ScriptEngine.h"

#include <QByteArray>

namespace ScriptRunner {
namespace {

void writeLine(std::FILE *stream, const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fputc('\n', stream);
}

QString errorMessage(const ScriptErrorDetails &details)
{
    const QVariant message = details.value(QString::fromLatin1(kScriptErrorMessageKey));
    // An entry that is not a QString, or no entry at all, falls back to the generic text.
    if (message.typeId() == QMetaType::QString)
        return message.toString();
    return QStringLiteral("AppleScript error");
}

}

int run(int argc, const char *const argv[], ScriptEngine &engine, std::FILE *out, std::FILE *err)
{
    // Standard error carries the reason the caller acts on; it must not wait in a buffer.
    std::setvbuf(err, nullptr, _IONBF, 0);
    if (argc < 2) {
        writeLine(err, kUsage);
        return 2;
    }

    const QByteArray source(argv[1]);
    std::optional<ScriptErrorDetails> error;
    std::optional<ScriptValue> descriptor;
    // Without a script object both optionals stay empty, so the run ends with 1 and prints
    // nothing.
    if (std::unique_ptr<Script> script = engine.makeScript(source))
        descriptor = script->execute(error);

    if (descriptor) {
        // An empty text prints no line but still counts as success.
        if (descriptor->text && !descriptor->text->isEmpty())
            writeLine(out, descriptor->text->toUtf8());
        return 0;
    }
    if (error)
        writeLine(err, errorMessage(*error).toUtf8());
    return 1;
}

}
