#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <sys/types.h>

// The small file that makes an action writing several files all or nothing across a
// crash. Every new file is staged and synced beside its target first; the record,
// synced too, then names each staged file and its target before the first rename, and
// goes once the last one is in place. The next launch finishes an action whose record
// is whole and undoes one whose record was cut. When the action also edits the session
// log, which the tracker writes too, the log's swap is the point of no return: the
// record names the log's file before the swap and ours, and the log alone decides
// whether the rest follows. Records live in one folder (the data folder), hidden and
// named by the program; no store reads them.
namespace IntentRecord {

// Which file a name leads to, or that nothing is there.
struct FileId
{
    dev_t dev = 0;
    ino_t ino = 0;
    bool present = false;

    static FileId at(const QByteArray &path);
    bool operator==(const FileId &) const = default;
};

struct Placement
{
    QByteArray staged; // the synced sibling with the new bytes
    QByteArray target;
    FileId before;     // what the target was when it was staged: a target changed since is left alone
};

struct Pivot
{
    QByteArray file;   // the log's real path
    QByteArray staged; // where our new log was staged; after the swap it holds the old one
    FileId before;     // the log as read
    FileId ours;       // our staged log
};

struct Contents
{
    QList<Placement> placements;
    std::optional<Pivot> pivot;
};

// The folder records go in; set by whoever knows the data folder.
void setFolder(const QString &folder);
QString folder();

// A fresh record name in the folder; empty when there is no folder.
QByteArray newPath();
// Writes the record synced, replacing an earlier version of it in one rename; the
// error, or 0. A record written before the action is ready (`ready` false) only
// names what was staged so far: the next launch removes those files.
int write(const QByteArray &path, const Contents &contents, bool ready = true);
// Whether `path` lies outside the records' folder, where no sweep looks.
bool outsideFolder(const QByteArray &path);
void remove(const QByteArray &path);

// Whether the log was swapped: decided from the log and from what its staging name holds.
bool pivotSwapped(const Pivot &pivot);

struct Recovery
{
    QStringList completed; // targets put in place
    QStringList undone;    // staged files thrown away
    QStringList kept;      // records that could not be finished yet; tried again next launch
};
// Finishes or undoes every action whose record is in the folder.
Recovery recoverAll();

} // namespace IntentRecord
