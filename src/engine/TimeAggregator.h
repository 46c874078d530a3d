#pragma once

#include "data/DayText.h"
#include "data/LiveSession.h"
#include "engine/ProjectAssignment.h"
#include "engine/SessionLog.h"
#include "engine/TimeResults.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

// The time engine behind the dashboard: the session log, the live session, the
// planned projects and the corrections turned into totals, entities, columns and
// next steps. Nothing here fails; unusable files count as empty.
namespace TimeAggregator {

inline const QString unassignedKey = ProjectAssignment::unassignedMarker;
inline const QString otherAppKey = QStringLiteral(u"\u00B7other\u00B7");

// One stretch of tracked time.
struct Unit
{
    std::optional<QString> app;
    std::optional<QString> project; // the session name
    std::optional<QString> date;    // "yyyy-MM-dd"
    qint64 seconds = 0;

    bool operator==(const Unit &) const = default;
};

// Everything one computation needs, loaded once.
class Context
{
public:
    struct BucketSpec
    {
        QString label;
        QDateTime start; // inclusive
        QDateTime end;   // exclusive

        bool operator==(const BucketSpec &) const = default;
    };

    // Reads "sessions.json", the planned projects and the corrections, and adds the
    // live session's unit. A file whose identity and times show it untouched since
    // the last load is not read again, and names matched before are not matched again.
    static Context load(const QDateTime &now, const LiveSession &live);
    // What build() may keep from one call to the next: each name's match, and the
    // local midnight of each day (a time-zone lookup apiece), while the zone stays.
    struct Kept
    {
        ProjectAssignment::Matcher matcher;
        DayText::LocalMidnights midnights;
        QByteArray zone;
        // The log's names as the last build bound them, and what their matches hung on.
        struct Binding
        {
            quint64 rules = 0; // the matcher's rules they were matched under
            QStringList names;
            QStringList latest;         // each name's latest date, empty when it has no rows
            std::vector<bool> counted;  // the name has rows of its own
            std::vector<qint32> sessionsOfKey; // counted names per project key
            QHash<QString, QString> pidForName;
            QSet<QString> unassignedNames;
            QStringList projectKeys;
            std::vector<qint32> projectOfName;
        };
        std::optional<Binding> binding;
    };
    // With `kept`, names matched before under the same projects and corrections keep
    // their project without being matched again.
    static Context build(std::shared_ptr<const SessionLog> log, const QList<PlannedProject> &projects,
                         const ProjectAssignment::Corrections &corrections, const LiveSession &live,
                         const QDateTime &now, Kept *kept = nullptr);
    // The live session's unit at `now`, if it has run for a second.
    static std::optional<Unit> liveUnitOf(const LiveSession &live, const QDateTime &now);

    QList<Unit> units() const; // log units in file order, then the live unit
    const QHash<QString, QString> &pidForName() const { return m_pidForName; }
    const QSet<QString> &unassignedNames() const { return m_unassignedNames; }
    const QHash<QString, PlannedProject> &planned() const { return m_planned; }

    DashboardSummary summary(Period period, const QDateTime &now) const;
    TimeAggregate aggregate(Period period, TimeGrouping grouping, const QDateTime &now) const;
    NextSteps nextSteps(const QList<InvoiceRecord> &invoices) const;

    // The chart columns of a period over the units in it.
    QList<BucketSpec> bucketPlan(Period period, const QDateTime &now) const;

    // Keys, names and badges shared by the entities.
    static QString appKey(const std::optional<QString> &app);
    static QString appDisplayForKey(const QString &key);
    static ColorToken appColor(const QString &key, const QString &display);
    static QString rawInitials(const QString &name);
    static void dedupeInitials(QList<TimeEntity> &sortedEntities);

    // Internal records of the scan; public so the scan helpers can share them.
    struct Fact
    {
        qint64 seconds;
        qint32 day;  // Julian day or SessionLog::kNoDay
        qint32 app;  // app slot
        qint32 name; // name slot
    };
    struct AppSlot
    {
        qint32 key;  // index into appKeys
        qint32 form; // index into forms
    };

private:
    void bindApps(const std::optional<QString> &liveApp);
    void bindNames(const ProjectAssignment::Resolved &resolved);
    void bindOtherNames(const std::optional<QString> &liveName);
    // Binds the log's names from those of the last build, matching only the names that
    // are new or whose latest day moved; false when that could change any other name's
    // binding, and then nothing is bound.
    bool rebindNames(Kept &kept, quint64 rules, DayText::LocalMidnights &midnights);
    void keepBinding(Kept &kept, quint64 rules) const;
    // What matching knows of the log's name `i`, which has rows of its own.
    static ProjectAssignment::SessionInput sessionInput(const SessionLog &log, qint32 i,
                                                        DayText::LocalMidnights &midnights);
    static QList<ProjectAssignment::SessionInput> sessionInputs(const SessionLog &log,
                                                                DayText::LocalMidnights &midnights);
    qint32 appSlotOf(qint32 logApp) const;
    qint32 nameSlotOf(qint32 logName) const;
    struct Tallies;
    // The period's tallies, gathered on first ask and kept for the next asks of it.
    const Tallies &tallies(Period period, const QDateTime &now) const;
    void planColumns(Tallies &t) const;
    void tally(Tallies &t, const Fact &f, bool inScope, qint32 column) const;
    QList<TimeBucket> buildBuckets(const Tallies &t, TimeGrouping grouping) const;
    QList<TimeEntity> appEntities(const Tallies &t) const;
    QList<TimeEntity> projectEntities(const Tallies &t) const;

    std::shared_ptr<const SessionLog> m_log;
    std::optional<Unit> m_liveUnit;
    std::optional<Fact> m_liveFact;

    QHash<QString, QString> m_pidForName;
    QSet<QString> m_unassignedNames;
    QHash<QString, PlannedProject> m_planned;

    // App slots: the log's app texts, then the absent app, then a live app the log lacks.
    std::vector<AppSlot> m_appSlots;
    QStringList m_appKeys;
    QStringList m_forms; // written forms: the trimmed text, "Other" for the Other key
    qint32 m_absentAppSlot = 0;
    // Name slots: the log's names, then the absent name, then a live name the log lacks.
    std::vector<qint32> m_projectOfName; // index into m_projectKeys
    std::vector<bool> m_nameCounts;      // a non-empty session name
    qint32 m_absentNameSlot = 0;
    QStringList m_projectKeys; // unassignedKey first
    mutable std::shared_ptr<Tallies> m_tallies;
};

// The dashboard's entries; each loads its own context.
DashboardSummary summary(Period period, const QDateTime &now, const LiveSession &live);
TimeAggregate aggregate(Period period, TimeGrouping grouping, const QDateTime &now, const LiveSession &live);
NextSteps nextSteps(const LiveSession &live);

// One dashboard recompute from one reading of each file: the same figures as the
// separate entries, from a consistent snapshot. When no input file changed, by its
// identity and times, and the day, the live session and the request are the same,
// the last figures are returned without reading a file.
struct DashboardFigures
{
    DashboardSummary summary;
    TimeAggregate projects;
    std::optional<TimeAggregate> apps; // only when the switch stands on apps
    NextSteps nextSteps;
};
DashboardFigures recompute(Period period, TimeGrouping grouping, const QDateTime &now, const LiveSession &live);
// For the benchmarks and tests: the next recompute reads and matches everything again.
void forgetReuse();

} // namespace TimeAggregator
