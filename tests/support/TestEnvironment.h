#pragma once

#include <QString>
#include <QTemporaryDir>

// A private home for one test: XDG data, config and runtime folders inside a
// temporary folder, and the data folder pointed at it. The real home is never read.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString dataDir() const;            // $XDG_DATA_HOME/Hourloom (not created)
    QString dataFile(const QString &name) const;
    QString configDir() const;          // $XDG_CONFIG_HOME
    QString runtimeDir() const;         // $XDG_RUNTIME_DIR

    // Small helpers for fixtures.
    bool writeDataFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readDataFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
