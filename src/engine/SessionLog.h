#pragma once

#include "data/SessionRecords.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

// What the time engine keeps of one "sessions.json": its rows and its units (a
// bundle row replaced by its segments) as small records over interned texts, so
// that years of tracking fit in a few bytes a row and scan in a blink.
class SessionLog
{
public:
    static constexpr qint32 kAbsent = -1;
    static constexpr qint32 kNoDay = std::numeric_limits<qint32>::min();

    struct UnitRecord
    {
        qint64 seconds = 0;
        qint32 app = kAbsent;  // index into apps
        qint32 name = kAbsent; // index into names
        qint32 date = kAbsent; // index into dates

        bool operator==(const UnitRecord &) const = default;
    };

    struct RowRecord
    {
        qint64 seconds = 0;
        qint32 name = kAbsent; // absent for a missing or empty session name
        qint32 date = kAbsent;
        qint32 app = kAbsent;  // the row's own application, segments aside
        bool billed = false;

        bool operator==(const RowRecord &) const = default;
    };

    // How a "started" value was written: none, a number, or a text (then `value` is
    // its index into startedTexts).
    enum class StartedForm : quint8 { none, number, text };
    struct Started
    {
        StartedForm form = StartedForm::none;
        double value = 0;

        bool operator==(const Started &) const = default;
    };

    // What a row holds beyond its figures, so that the row the general reader reads
    // can be made again without the file: which fields were there, and its segments.
    struct RowDetail
    {
        enum Flag : quint16 {
            hasDuration = 1 << 0,
            emptyName = 1 << 1,    // "project" is the empty text (the row's name is absent then)
            hasSegments = 1 << 2,  // a list, maybe empty
            manualFalse = 1 << 3,  // a tri-state each: absent, false or true
            manualTrue = 1 << 4,
            billedFalse = 1 << 5,
            billedTrue = 1 << 6,
            majorFalse = 1 << 7,
            majorTrue = 1 << 8,
            startedNumber = 1 << 9,
            startedText = 1 << 10,
        };
        double started = 0;     // see Started
        qint32 segmentsEnd = 0; // the row's segments end here in `segments`; they begin where the last row's ended
        quint16 flags = 0;

        bool operator==(const RowDetail &) const = default;
    };

    struct SegmentRecord
    {
        qint64 seconds = 0;
        Started started;
        qint32 app = kAbsent;
        qint32 name = kAbsent; // the empty text has an id here
        bool hasDuration = false;

        bool operator==(const SegmentRecord &) const = default;
    };

    // A session name's own rows; a bundle row counts once and its segments not at all.
    struct NameFigures
    {
        qint64 seconds = 0;
        qint64 rows = 0;
        qint64 billedRows = 0;
        QString latestDate; // greatest date text, the empty text when none

        bool operator==(const NameFigures &) const = default;
    };

    QStringList apps;
    QStringList names;
    QStringList dates;
    std::vector<qint32> dayOfDate;      // Julian day of each date text, or kNoDay
    std::vector<NameFigures> figures;   // per name
    std::vector<UnitRecord> units;      // file order
    std::vector<RowRecord> rows;        // file order
    std::vector<RowDetail> details;     // per row
    std::vector<SegmentRecord> segments; // of every row that lists some, file order
    QStringList startedTexts;           // "started" values written as text, file order
    QHash<QString, qint32> nameIndex;
    QHash<QString, qint32> appIndex;
    QHash<QString, qint32> dateIndex;

    bool operator==(const SessionLog &) const = default;

    qint32 dayOf(qint32 date) const { return date == kAbsent ? kNoDay : dayOfDate[size_t(date)]; }

    // Row `i` exactly as SessionsFile::decode reads it from the same bytes; its texts
    // share the log's.
    LogRow row(size_t i) const;
    QList<LogRow> allRows() const;
    // Whether row(i) equals other.row(j), without making either: compared field by
    // field through both logs' texts.
    bool sameRow(size_t i, const SessionLog &other, size_t j) const;
    // Whether row(i) equals other.row(i) for every i marked in `which` (every row
    // marked is in both logs); each text is compared once.
    bool sameRows(const SessionLog &other, const std::vector<bool> &which) const;
    // The rows of one session, in file order; a row without a name counts as the empty name.
    QList<LogRow> rowsNamed(const QString &name) const;

    // The data folder's log. A decode is reused for as long as the file's bytes stay
    // the same, and without reading them while the file's identity and times show
    // it untouched; a missing, unreadable or undecodable file gives the empty log.
    // `generation` tells one load's log from another's: it moves whenever the log
    // returned is a different one.
    static std::shared_ptr<const SessionLog> load(quint64 *generation = nullptr);
    // True when load() would return the log of `generation` without reading the file.
    static bool unchangedSince(quint64 generation);
    // For the benchmarks: the next load decodes again, into fresh memory.
    static void forgetReuse();
    // For tests: the bytes are compared in blocks of this size, so that a small log is
    // also read back only in part.
    static void setBlockBytesForTesting(qsizetype bytes);

    static std::shared_ptr<const SessionLog> fromBytes(const QByteArray &bytes);
    static std::shared_ptr<const SessionLog> fromRows(const QList<LogRow> &rows);
};

