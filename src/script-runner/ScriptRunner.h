#pragma once

#include <cstdio>

class ScriptEngine;

// One run of the helper: takes the script from the first argument, runs it on
// `engine` and reports through the two streams. Returns the process exit code:
// 0 success (the result's text, if any, on `out`), 1 the script failed (the
// reason on `err` when there is one), 2 no script was given.
namespace ScriptRunner {

inline constexpr char kUsage[] = "usage: HourloomHelper <applescript-source>";

int run(int argc, const char *const argv[], ScriptEngine &engine, std::FILE *out, std::FILE *err);

}
