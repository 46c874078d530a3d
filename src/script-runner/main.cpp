#include "ClosedScriptEngine.h"
#include "ScriptRunner.h"
#include "platform/FileSizeSignal.h"

// No application object of any kind: the helper is a plain console program, so
// there is nothing that could put up a window or a taskbar entry.
int main(int argc, char *argv[])
{
    FileSizeSignal::ignore();
    ClosedScriptEngine engine;
    return ScriptRunner::run(argc, argv, engine, stdout, stderr);
}
