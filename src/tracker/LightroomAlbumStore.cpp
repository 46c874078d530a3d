/*
 * Exchanges album names with the tracker through small files in the application's data folder. The
 * two single-album readers share one helper that reduces a file to trimmed text or nothing, while
 * the album list is parsed as JSON.
 */
#include "tracker/LightroomAlbumStore.h"

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"
#include "data/JsonFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace LightroomAlbumStore {

namespace {

// An album name is one short line; anything this large was not written by the tracker.
constexpr qint64 kMaxTextFileBytes = 64 * 1024;

std::optional<QString> readTrimmed(const QString &path)
{
    const RegularFile::Read file = RegularFile::read(path, kMaxTextFileBytes);
    // A missing, oversized or blank file gives the same absent result, so callers cannot tell
    // these cases apart.
    if (file.state != RegularFile::State::Good)
        return std::nullopt;
    const QString text = QString::fromUtf8(file.bytes).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

void select(const std::optional<QString> &album)
{
    const QString text = album.value_or(QString()).trimmed();
    // Runs before the write, which needs the folder to exist.
    AppDataPaths::ensureSupportDir();
    const QString path = AppDataPaths::filePath(kSelectedAlbumFileName);
    if (!path.isEmpty())
        AtomicFile::write(path, text.toUtf8());
}

std::optional<QString> selectedAlbum()
{
    return readTrimmed(AppDataPaths::filePath(kSelectedAlbumFileName));
}

std::optional<QString> autoAlbum()
{
    return readTrimmed(AppDataPaths::filePath(kAutoAlbumFileName));
}

QStringList knownAlbums()
{
    const JsonFile::Read read = JsonFile::read(kAlbumListFileName, JsonFile::TopLevel::Array);
    if (read.state != JsonFile::State::Good)
        return {};
    QStringList albums;
    for (const QJsonValue &entry : read.value.toArray()) {
        // One entry that is not text discards the whole list: ["Trip", 3] gives an empty list, not
        // "Trip" alone.
        if (!entry.isString())
            return {};
        albums.append(entry.toString());
    }
    return albums;
}

} // namespace LightroomAlbumStore
