#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The user's Lightroom album choice, kept in "lightroom_album.txt" for the tracker
// to pick up without a signal, and the album the tracker detected by itself. Every
// read goes to disk afresh: the tracker may rewrite its file at any moment.
namespace LightroomAlbumStore {

inline const QString kSelectedAlbumFileName = QStringLiteral("lightroom_album.txt");
inline const QString kAutoAlbumFileName = QStringLiteral("lightroom_auto_album.txt");
inline const QString kAlbumListFileName = QStringLiteral("lightroom_albums.json");

// Stores the choice trimmed and without a line end; absent (or blanks) stores an
// empty file, which the tracker reads as "automatic". Write failures are ignored.
void select(const std::optional<QString> &album);

// The stored choice; absent means automatic.
std::optional<QString> selectedAlbum();

// The album the tracker detected.
std::optional<QString> autoAlbum();

// The albums the tracker knows, in its order; empty when the file is missing,
// unreadable or anything but an array of texts.
QStringList knownAlbums();

} // namespace LightroomAlbumStore
