/*
 * Locates the built program through the HOURLOOM_BIN_DIR environment variable and prepares a
 * child's environment; isolate() has to run before the process starts to have effect.
 */
#include "support/ProgramUnderTest.h"

#include <QDir>
#include <QProcess>

namespace ProgramUnderTest {

QString path()
{
    return QDir(qEnvironmentVariable("HOURLOOM_BIN_DIR")).filePath(QStringLiteral("HourloomV2"));
}

void isolate(QProcess &process)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("APPIMAGE"));
    process.setProcessEnvironment(environment);
}

}
