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
    QHash<QString, qint32> nameIndex;
    QHash<QString, qint32> appIndex;
    QHash<QString, qint32> dateIndex;

    bool operator==(const SessionLog &) const = default;

    qint32 dayOf(qint32 date) const { return date == kAbsent ? kNoDay : dayOfDate[size_t(date)]; }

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

    static std::shared_ptr<const SessionLog> fromBytes(const QByteArray &bytes);
    static std::shared_ptr<const SessionLog> fromRows(const QList<LogRow> &rows);
};

// Fills a SessionLog one row at a time, interning every text it meets. It can also
// continue a log already filled, after taking back its last rows.
class SessionLogBuilder
{
public:
    // How far a log was filled: its counts after some row.
    struct Extent
    {
        qint32 rows = 0;
        qint32 units = 0;
        qint32 names = 0;
        qint32 apps = 0;
        qint32 dates = 0;
    };

    SessionLogBuilder() = default;
    // Continues `log`, which nobody else may hold.
    explicit SessionLogBuilder(std::shared_ptr<SessionLog> log) : m_log(std::move(log)) {}

    Extent extent() const;
    // Takes back every row after `extent`, with the texts only they brought, so that
    // the log is exactly what those first rows alone would have made.
    void rewindTo(const Extent &extent);

    // What rewindTo took back, so that the old rows after an edit can be put back in
    // place instead of being read again.
    struct Taken
    {
        Extent from;
        std::vector<SessionLog::RowRecord> rows;
        std::vector<SessionLog::UnitRecord> units;
        QStringList names;
        QStringList apps;
        QStringList dates;
        std::vector<qint32> dayOfDate;
        std::vector<SessionLog::NameFigures> figures; // of the whole log before
    };
    Taken rewindKeeping(const Extent &extent);
    // Puts back the taken rows that came after the old row whose extent was `at`. Only
    // when the log now holds exactly the texts it held after that row: then those rows
    // read now as they did then. False, with nothing changed, otherwise.
    bool rejoin(const Taken &taken, const Extent &at);

    // A row or segment over interned texts; kAbsent for a missing field.
    struct Part
    {
        qint32 app = SessionLog::kAbsent;
        qint32 name = SessionLog::kAbsent;
        std::optional<qint64> duration;
    };

    void addRow(const LogRow &row);
    // The same row by ids; segments count only for a bundle row.
    void addRow(qint32 date, const Part &own, bool billed, bool major, const std::vector<Part> &segments);

    qint32 internApp(const QString &app);
    qint32 internName(const QString &name);
    qint32 internDate(const QString &date);

    std::shared_ptr<SessionLog> finish();

private:
    static void tally(SessionLog &log, const SessionLog::RowRecord &row);
    // Adds up again, over every row, the figures of the names marked.
    static void retally(SessionLog &log, const std::vector<bool> &touched);
    template<typename T>
    qint32 idOf(const std::optional<T> &text, qint32 (SessionLogBuilder::*intern)(const QString &));

    std::shared_ptr<SessionLog> m_log = std::make_shared<SessionLog>();
};
