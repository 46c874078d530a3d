/*
 * Packs the device, inode, size, modification time and change time from one stat into bytes meant
 * only for comparison; a failed stat gives an empty array.
 */
#include "models/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

QByteArray fileIdentity(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    QByteArray id;
    // Seven fields of 8 bytes each give a fixed 56 bytes, so no separators are needed.
    for (const qint64 field : {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
                               qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)})
        id.append(reinterpret_cast<const char *>(&field), sizeof field);
    return id;
}
