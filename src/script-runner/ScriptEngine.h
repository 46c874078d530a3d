#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// What running a script can report when it fails. The message, when the engine
// gives one, is a text under kScriptErrorMessageKey; other entries may be present.
using ScriptErrorDetails = QVariantMap;
inline constexpr char kScriptErrorMessageKey[] = "NSAppleScriptErrorMessage";

// A script's result. A value may have no text form at all (a script that
// returns nothing), which is different from an empty text.
struct ScriptValue
{
    std::optional<QString> text;
};

class Script
{
public:
    virtual ~Script() = default;

    // Compiles and runs the script. Returns the result, or nothing when compiling
    // or running failed; then `error` may hold the details.
    virtual std::optional<ScriptValue> execute(std::optional<ScriptErrorDetails> &error) = 0;
};

class ScriptEngine
{
public:
    virtual ~ScriptEngine() = default;

    // Makes a script object from the source bytes exactly as they came on the
    // command line. Returns null when no script object can be made.
    virtual std::unique_ptr<Script> makeScript(const QByteArray &source) = 0;
};
