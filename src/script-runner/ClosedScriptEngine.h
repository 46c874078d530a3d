#pragma once

#include "ScriptEngine.h"

// The runner's engine on this platform: the closed language of ClosedScriptSyntax.
class ClosedScriptEngine final : public ScriptEngine
{
public:
    std::unique_ptr<Script> makeScript(const QByteArray &source) override;
};
