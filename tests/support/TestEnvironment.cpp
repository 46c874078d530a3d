#include "support/TestEnvironment.h"

#include "data/AppDataPaths.h"
#include "data/StateStore.h"
#include "models/LogEdits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

TestEnvironment::TestEnvironment()
{
    Q_ASSERT(m_dir.isValid());
    QDir(root()).mkpath(QStringLiteral("data"));
    QDir(root()).mkpath(QStringLiteral("config"));
    QDir(root()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", root().toUtf8());
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toUtf8());
    AppDataPaths::setDirForTesting(dataDir());
    // A test sees an action's files right after it; the worker's own path is tested
    // where it is asked for.
    LogEdits::setInPlaceForTesting(true);
}

TestEnvironment::~TestEnvironment()
{
    // The window's state is written in the background: none of it may land after
    // this home is gone.
    StateStore::waitForWrites();
    LogEdits::pool().waitForDone();
    AppDataPaths::setDirForTesting(QString());
}

QString TestEnvironment::dataDir() const { return root() + QStringLiteral("/data/Hourloom"); }
QString TestEnvironment::dataFile(const QString &name) const { return dataDir() + QLatin1Char('/') + name; }
QString TestEnvironment::configDir() const { return root() + QStringLiteral("/config"); }
QString TestEnvironment::runtimeDir() const { return root() + QStringLiteral("/runtime"); }

bool TestEnvironment::writeDataFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = dataFile(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray TestEnvironment::readDataFile(const QString &name) const
{
    QFile f(dataFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
