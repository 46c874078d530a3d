/*
 * Runs a script by decoding its bytes as UTF-8, parsing the text and turning the parse result into
 * a value or error details. The source is kept undecoded, so bad bytes and syntax errors surface
 * in execute(), while makeScript() returns an object whatever the input holds.
 */
#include "ClosedScriptEngine.h"

#include "ClosedScriptSyntax.h"

#include <QStringDecoder>

namespace {

ScriptErrorDetails detailsWithMessage(const std::optional<QString> &message)
{
    // Without a message the map stays empty, yet the caller still gets an error to report.
    ScriptErrorDetails details;
    if (message)
        details.insert(QString::fromLatin1(kScriptErrorMessageKey), *message);
    return details;
}

class ClosedScript final : public Script
{
public:
    explicit ClosedScript(QByteArray source) : m_source(std::move(source)) {}

    std::optional<ScriptValue> execute(std::optional<ScriptErrorDetails> &error) override
    {
        // Stateless makes a multi-byte character cut off at the end count as an error. The
        // conversion to QString does the decoding, so hasError() has to be asked after it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(m_source);
        if (decoder.hasError()) {
            error = detailsWithMessage(QStringLiteral("Syntax error: the script is not valid UTF-8 text."));
            return std::nullopt;
        }
        const ClosedScriptSyntax::Parsed parsed = ClosedScriptSyntax::parse(text);
        if (const auto *syntax = std::get_if<ClosedScriptSyntax::SyntaxError>(&parsed)) {
            error = detailsWithMessage(syntax->message);
            return std::nullopt;
        }
        if (const auto *fail = std::get_if<ClosedScriptSyntax::Fail>(&parsed)) {
            error = detailsWithMessage(fail->message);
            return std::nullopt;
        }
        return ScriptValue{std::get<ClosedScriptSyntax::Return>(parsed).text};
    }

private:
    QByteArray m_source;
};

}

std::unique_ptr<Script> ClosedScriptEngine::makeScript(const QByteArray &source)
{
    return std::make_unique<ClosedScript>(source);
}
