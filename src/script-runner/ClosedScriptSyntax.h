#pragma once

#include <QString>

#include <optional>
#include <variant>

// The whole language the runner understands. A script is empty, or exactly one of
//   return
//   return "text"        (escapes \" \\ \n)
//   return <integer>
//   error
//   error "message"
// surrounded by any white space. Keywords ignore letter case, as the scripting
// language they stand in for does. Nothing else is accepted, and nothing in a
// script is ever evaluated by anything but this parser.
namespace ClosedScriptSyntax {

struct Return
{
    std::optional<QString> text; // absent for a bare `return` or an empty script
};

struct Fail
{
    std::optional<QString> message;
};

struct SyntaxError
{
    QString message;
};

using Parsed = std::variant<Return, Fail, SyntaxError>;

Parsed parse(const QString &source);

}
