#pragma once

#include "engine/SessionLog.h"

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
        qint32 segments = 0;
        qint32 startedTexts = 0;

        bool operator==(const Extent &) const = default;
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
        std::vector<SessionLog::RowDetail> details;
        std::vector<SessionLog::UnitRecord> units;
        std::vector<SessionLog::SegmentRecord> segments;
        QStringList startedTexts;
        QStringList names;
        QStringList apps;
        QStringList dates;
        std::vector<qint32> dayOfDate;
        std::vector<SessionLog::NameFigures> figures; // of the whole log before
    };
    Taken rewindKeeping(const Extent &extent);
    // Puts back the taken rows that came after the old row whose extent was `at`. Only
    // when the log now holds as many texts as it held after that row, differing only
    // in texts none of those rows names (a rename), and none of the texts they brought
    // first: then those rows read now as they did then, under the same ids. False,
    // with nothing changed, otherwise.
    bool rejoin(const Taken &taken, const Extent &at);

    // A "started" value as read; the text only for the text form.
    struct Started
    {
        SessionLog::StartedForm form = SessionLog::StartedForm::none;
        double seconds = 0;
        QString text;
    };

    // A row or segment over interned texts; kAbsent for a missing field.
    struct Part
    {
        qint32 app = SessionLog::kAbsent;
        qint32 name = SessionLog::kAbsent;
        std::optional<qint64> duration;
        Started started;
    };

    // A row's own fields; its segments come apart.
    struct RowFields
    {
        qint32 date = SessionLog::kAbsent;
        Part own;
        std::optional<bool> manual;
        std::optional<bool> billed;
        std::optional<bool> major;
        bool hasSegments = false; // a list, maybe empty
    };

    void addRow(const LogRow &row);
    // The same row by ids; segments count as units only for a bundle row.
    void addRow(const RowFields &row, const std::vector<Part> &segments);

    qint32 internApp(const QString &app);
    qint32 internName(const QString &name);
    qint32 internDate(const QString &date);

    std::shared_ptr<SessionLog> finish();

private:
    static void tally(SessionLog &log, const SessionLog::RowRecord &row);
    // Adds up again, over every row, the figures of the names marked.
    static void retally(SessionLog &log, const std::vector<bool> &touched);
    static void putBackDetails(SessionLog &log, const Taken &taken, const Extent &at, const Extent &now);
    template<typename T>
    qint32 idOf(const std::optional<T> &text, qint32 (SessionLogBuilder::*intern)(const QString &));
    SessionLog::Started keep(const Started &started);

    std::shared_ptr<SessionLog> m_log = std::make_shared<SessionLog>();
};
