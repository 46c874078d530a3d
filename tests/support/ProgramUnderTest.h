#pragma once

#include <QString>

class QProcess;

// The built HourloomV2 program, for tests that launch it as a separate process.
namespace ProgramUnderTest {

QString path();
// Keeps the launch away from the desktop: no session bus and no AppImage origin,
// so it reaches no service outside the test's own home.
void isolate(QProcess &process);

}
