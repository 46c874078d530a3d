#pragma once

#include <QString>
#include <QStringList>

// A small tmpfs mounted over folders for the life of the object, so that writes into
// them meet a real ENOSPC. Mounting needs root (CI runs as root); elsewhere
// isMounted() is false and skipReason() says why, for a QSKIP.
class FullDisk
{
public:
    // Each folder gets a tmpfs of its own, `bytes` large; their content is lost.
    FullDisk(const QStringList &folders, qint64 bytes);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return m_reason.isEmpty(); }
    QString skipReason() const { return m_reason; }

    // Fills every folder's file system until at most `bytes` are left free.
    void fillLeaving(qint64 bytes);
    // Frees what fillLeaving() took.
    void drain();

private:
    QStringList m_mounted;
    QString m_reason;
};
