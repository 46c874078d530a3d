#pragma once

#include "data/NameLists.h"
#include "data/SessionRecords.h"
#include "engine/SessionLog.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QObject;

// Where a session stands in the billing pipeline.
enum class PipelineState { live, billed, partial, dead };

namespace PipelineStates {
inline constexpr PipelineState allCases[] = {PipelineState::live, PipelineState::billed, PipelineState::partial,
                                             PipelineState::dead};
QString label(PipelineState state); // "Live", "Fully billed", "Partially billed", "Bundled, unbilled"
QString glyph(PipelineState state); // "—" for live, "●" otherwise
// The state's colour where `where` draws (muted adapts to the appearance).
QColor color(PipelineState state, const QObject *where);
}

// The session log as one refresh read it, shared by every group of that refresh. Its
// rows are made when shown: kept as a list, they would double what the log holds.
using ArchiveRows = std::shared_ptr<const SessionLog>;

// One session of the Archive: every log row that shares a session name. The rows
// stay in the log as read; a group holds their positions, newest date first,
// undated last, file order among equals.
struct ArchiveGroup
{
    QString name;         // the rows' "project", "Unknown" for rows without one
    qint64 totalSeconds = 0;
    QString lastDate;     // greatest date, empty when no row has one
    PipelineState state = PipelineState::live;
    QStringList bundleNames; // bundles listing the name, in text order
    qint64 billedCount = 0;
    ArchiveRows source;
    std::vector<qint32> rows; // positions in *source

    qsizetype logCount() const { return qsizetype(rows.size()); }
    LogRow log(qsizetype i) const { return source->row(size_t(rows[size_t(i)])); }
    // The application of log(i), the empty text when it has none.
    QString app(qsizetype i) const;
    QList<LogRow> logs() const;

    // Equal when every field and every row's content is equal, whichever read they come from.
    bool operator==(const ArchiveGroup &other) const;
};

namespace ArchiveGroups {

inline const QString kUnknownName = QStringLiteral("Unknown");

// The group a row belongs to.
QString keyOf(const LogRow &row);

// Pure: the rows as read, the bundles of "projects.json" and the hidden names, into
// groups ordered by last date (newest first), then by name.
QList<ArchiveGroup> build(ArchiveRows rows, const NameLists &bundles, const QSet<QString> &hidden);
QList<ArchiveGroup> build(QList<LogRow> rows, const NameLists &bundles, const QSet<QString> &hidden);
// The same, handing back `previous` itself when the groups come out equal to it, so
// that a model showing those sees at once that nothing changed.
QList<ArchiveGroup> build(ArchiveRows rows, const NameLists &bundles, const QSet<QString> &hidden,
                          const QList<ArchiveGroup> &previous);
// A group made by hand (tests, a group as the list last showed it).
ArchiveGroup group(const QString &name, QList<LogRow> rows, const NameLists &bundles = {});

// Whole seconds as "%dh %02dm", leftover seconds dropped, hours unbounded.
QString hoursMinutes(qint64 seconds);

} // namespace ArchiveGroups
