/*
 * Stores rows as flat records whose texts are replaced by ids, and can cut a filled log back and
 * graft old rows onto it again. Row data passes through interning to ids, then addRow appends to
 * lists that grow in step: one detail per row, one set of figures per name, one day per date. For
 * an edit, rewindKeeping cuts the log and hands back the tail, new rows are added, and rejoin
 * tries to append the rest of that tail. That works because ids and positions are plain indexes,
 * so equal text counts mean equal next ids. finish hands the log over and ends the life of the ids
 * given out so far.
 */
#include "engine/SessionLogBuilder.h"

#include "data/DayText.h"
#include "data/SaturatingAdd.h"
#include "engine/TextInterning.h"

#include <algorithm>

qint32 SessionLogBuilder::internApp(const QString &app)
{
    return internText(m_log->appIndex, m_log->apps, app);
}

qint32 SessionLogBuilder::internName(const QString &name)
{
    const qint32 id = internText(m_log->nameIndex, m_log->names, name);
    // Figures are indexed by name id, so a new name needs its entry at once. With three names
    // known, a new one gets id 3, which equals the size of the list; a known one gets 0 to 2 and
    // adds nothing.
    if (size_t(id) == m_log->figures.size())
        m_log->figures.emplace_back();
    return id;
}

qint32 SessionLogBuilder::internDate(const QString &date)
{
    const qint32 id = internText(m_log->dateIndex, m_log->dates, date);
    // Each distinct date text is parsed once, when it gets its id. A text that does not parse
    // still takes a slot, holding kNoDay, or the later days would slide to the wrong ids.
    if (size_t(id) == m_log->dayOfDate.size()) {
        const auto day = DayText::parse(date);
        m_log->dayOfDate.push_back(day ? qint32(day->toJulianDay()) : SessionLog::kNoDay);
    }
    return id;
}

template<typename T>
qint32 SessionLogBuilder::idOf(const std::optional<T> &text, qint32 (SessionLogBuilder::*intern)(const QString &))
{
    // A missing text interns nothing, while an empty one is a text like any other and gets an id.
    return text ? (this->*intern)(*text) : SessionLog::kAbsent;
}

namespace {

SessionLogBuilder::Started startedOf(const std::optional<StartedTimestamp> &started)
{
    if (!started)
        return {};
    if (started->isIso())
        return {SessionLog::StartedForm::text, 0, started->text()};
    return {SessionLog::StartedForm::number, started->seconds(), {}};
}

// A missing value sets neither bit, which keeps it apart from an explicit false.
quint16 triState(const std::optional<bool> &value, quint16 no, quint16 yes)
{
    return value ? (*value ? yes : no) : 0;
}

} // namespace

void SessionLogBuilder::addRow(const LogRow &row)
{
    // Segments are interned ahead of the row's own fields, so where both bring new texts, those of
    // the segments get the lower ids.
    std::vector<Part> segments;
    if (row.segments) {
        segments.reserve(size_t(row.segments->size()));
        for (const SessionSegment &s : *row.segments)
            segments.push_back({idOf(s.app, &SessionLogBuilder::internApp),
                                idOf(s.project, &SessionLogBuilder::internName), s.duration, startedOf(s.started)});
    }
    RowFields fields{idOf(row.date, &SessionLogBuilder::internDate),
                     {idOf(row.app, &SessionLogBuilder::internApp), idOf(row.project, &SessionLogBuilder::internName),
                      row.duration, startedOf(row.started)},
                     row.manual,
                     row.billed,
                     row.major,
                     row.segments.has_value()};
    addRow(fields, segments);
}

// For the text form, the number kept is the text's position in startedTexts, not seconds: the
// third text stored gives 2. Whoever moves these records must therefore look at the form first.
SessionLog::Started SessionLogBuilder::keep(const Started &started)
{
    if (started.form != SessionLog::StartedForm::text)
        return {started.form, started.seconds};
    m_log->startedTexts.append(started.text);
    return {started.form, double(m_log->startedTexts.size() - 1)};
}

void SessionLogBuilder::addRow(const RowFields &row, const std::vector<Part> &segments)
{
    SessionLog &log = *m_log;
    const Part &own = row.own;
    // A major row with segments of 60 and 40 gives two units and none for its own duration, which
    // stays in the row record alone. A major row with an empty or missing list counts as one unit,
    // as do rows that are not major.
    if (row.major.value_or(false) && !segments.empty()) {
        for (const Part &s : segments)
            log.units.push_back({s.duration.value_or(0), s.app, s.name, row.date});
    } else {
        log.units.push_back({own.duration.value_or(0), own.app, own.name, row.date});
    }

    using D = SessionLog::RowDetail;
    // An empty name is recorded in the row as absent, with a flag to tell the two apart, and feeds
    // no figures. The unit above still carries the id of the empty text.
    const bool empty = own.name != SessionLog::kAbsent && log.names[own.name].isEmpty();
    const bool named = own.name != SessionLog::kAbsent && !empty;
    log.rows.push_back({own.duration.value_or(0), named ? own.name : SessionLog::kAbsent, row.date, own.app,
                        row.billed.value_or(false)});
    if (named)
        tally(log, log.rows.back());

    const SessionLog::Started started = keep(own.started);
    // Segments are stored for every row, major or not. A missing duration becomes 0 here, so the
    // last field remembers whether there was one.
    for (const Part &s : segments)
        log.segments.push_back({s.duration.value_or(0), keep(s.started), s.app, s.name, s.duration.has_value()});
    D detail;
    detail.started = started.value;
    // Only the end is stored; a row's segments start where those of the row before end. Rows with
    // 2 and then 3 segments store 2 and 5, so the second owns positions 2 to 4.
    detail.segmentsEnd = qint32(log.segments.size());
    detail.flags = quint16((own.duration ? D::hasDuration : 0) | (empty ? D::emptyName : 0)
                           | (row.hasSegments ? D::hasSegments : 0)
                           | triState(row.manual, D::manualFalse, D::manualTrue)
                           | triState(row.billed, D::billedFalse, D::billedTrue)
                           | triState(row.major, D::majorFalse, D::majorTrue)
                           | (started.form == SessionLog::StartedForm::number ? D::startedNumber : 0)
                           | (started.form == SessionLog::StartedForm::text ? D::startedText : 0));
    log.details.push_back(detail);
}

// Details, figures and dayOfDate need no counts of their own, as they match rows, names and dates.
// An extent describes a whole row boundary only when taken between calls to addRow.
SessionLogBuilder::Extent SessionLogBuilder::extent() const
{
    const SessionLog &log = *m_log;
    return {qint32(log.rows.size()),     qint32(log.units.size()),    qint32(log.names.size()),
            qint32(log.apps.size()),     qint32(log.dates.size()),    qint32(log.segments.size()),
            qint32(log.startedTexts.size())};
}

void SessionLogBuilder::rewindTo(const Extent &e)
{
    SessionLog &log = *m_log;
    // The names whose figures the dropped rows fed are added up again from the rows kept.
    std::vector<bool> touched(size_t(e.names), false);
    bool any = false;
    // This must run before the rows are cut. Names with ids from e.names on are skipped, because
    // their figures are dropped whole further down.
    for (size_t i = size_t(e.rows); i < log.rows.size(); ++i) {
        const qint32 name = log.rows[i].name;
        if (name != SessionLog::kAbsent && name < e.names) {
            touched[size_t(name)] = true;
            any = true;
        }
    }
    log.rows.resize(size_t(e.rows));
    log.details.resize(size_t(e.rows));
    log.units.resize(size_t(e.units));
    log.segments.resize(size_t(e.segments));
    log.startedTexts.resize(e.startedTexts);
    // The index is keyed by text, so the entries must go while the texts are still there to look
    // them up.
    const auto forget = [](QHash<QString, qint32> &index, QStringList &texts, qint32 count) {
        for (qsizetype i = count; i < texts.size(); ++i)
            index.remove(texts[i]);
        texts.resize(count);
    };
    forget(log.nameIndex, log.names, e.names);
    forget(log.appIndex, log.apps, e.apps);
    forget(log.dateIndex, log.dates, e.dates);
    log.figures.resize(size_t(e.names));
    log.dayOfDate.resize(size_t(e.dates));
    // Subtracting the dropped rows would not do: the latest date cannot be undone, nor can a sum
    // that has saturated. The pass over all rows is skipped when no kept name was affected.
    if (any)
        retally(log, touched);
}

void SessionLogBuilder::retally(SessionLog &log, const std::vector<bool> &touched)
{
    // Marked figures are cleared first, since tally only adds. The rows in the log must name no id
    // beyond the marks, which both callers ensure by the size they give.
    for (size_t i = 0; i < touched.size(); ++i)
        if (touched[i])
            log.figures[i] = {};
    for (const SessionLog::RowRecord &row : log.rows)
        if (row.name != SessionLog::kAbsent && touched[size_t(row.name)])
            tally(log, row);
}

SessionLogBuilder::Taken SessionLogBuilder::rewindKeeping(const Extent &e)
{
    const SessionLog &log = *m_log;
    const auto tail = [](const auto &all, qint32 from) { return std::decay_t<decltype(all)>(all.begin() + from, all.end()); };
    // The copies are made before the cut destroys the tails. Figures are copied whole, because
    // dropped rows may also have fed names that stay.
    Taken taken{e,
                tail(log.rows, e.rows),
                tail(log.details, e.rows),
                tail(log.units, e.units),
                tail(log.segments, e.segments),
                log.startedTexts.mid(e.startedTexts),
                log.names.mid(e.names),
                log.apps.mid(e.apps),
                log.dates.mid(e.dates),
                tail(log.dayOfDate, e.dates),
                log.figures};
    rewindTo(e);
    return taken;
}

namespace {

// The ids whose texts the rows read again interned in place of others, as a rename
// does: the same count of texts, some of them different.
struct Changed
{
    std::vector<bool> ids;
    bool any = false;

    // False when the old rows could not keep their ids: a text they brought first is
    // now interned already.
    bool find(const QStringList &texts, const QHash<QString, qint32> &index, const QStringList &before, qint32 start)
    {
        ids.assign(size_t(texts.size()), false);
        // Reading before[i - start] stays in range because rejoin has already checked that the log
        // holds as many texts as it did at an old row.
        for (qsizetype i = start; i < texts.size(); ++i)
            if (texts[i] != before[i - start])
                ids[size_t(i)] = any = true;
        if (!any)
            return true;
        // Say the old rows brought "a" as id 2 and, after the meeting point, "b" as id 3. If the
        // new rows have interned "b" as 2, putting the old ones back would give it two ids.
        for (qsizetype i = texts.size() - start; i < before.size(); ++i)
            if (index.contains(before[i]))
                return false;
        return true;
    }
    // Ids past the end of the list belong to texts the old rows bring themselves, so they count as
    // unchanged.
    bool at(qint32 id) const { return any && id != SessionLog::kAbsent && size_t(id) < ids.size() && ids[size_t(id)]; }
};

// Whether no old row to be put back names a text that changed.
bool unnamed(const SessionLogBuilder::Taken &taken, const SessionLogBuilder::Extent &at, const Changed &names,
             const Changed &apps, const Changed &dates)
{
    if (!names.any && !apps.any && !dates.any)
        return true;
    const SessionLogBuilder::Extent &from = taken.from;
    const auto none = [](const auto &records, qint32 skip, auto &&matches) {
        return std::none_of(records.begin() + skip, records.end(), matches);
    };
    // Each list is searched past the records being replaced: with 10 rows kept and the meeting
    // point at 12, the first 2 are skipped. Rows alone would not do, as segment texts and the id
    // of an empty name do not appear in them.
    return none(taken.rows, at.rows - from.rows,
                [&](const SessionLog::RowRecord &r) { return names.at(r.name) || apps.at(r.app) || dates.at(r.date); })
        && none(taken.units, at.units - from.units,
                [&](const SessionLog::UnitRecord &u) { return names.at(u.name) || apps.at(u.app) || dates.at(u.date); })
        && none(taken.segments, at.segments - from.segments,
                [&](const SessionLog::SegmentRecord &s) { return names.at(s.name) || apps.at(s.app); });
}

} // namespace

bool SessionLogBuilder::rejoin(const Taken &taken, const Extent &at)
{
    SessionLog &log = *m_log;
    const Extent now = extent();
    const Extent &from = taken.from;
    // Texts put back are appended, so they get their old ids only if the counts match. All the
    // tests come before the first change, which leaves the log intact on false.
    if (now.names != at.names || now.apps != at.apps || now.dates != at.dates)
        return false;
    Changed names, apps, dates;
    if (!names.find(log.names, log.nameIndex, taken.names, from.names)
        || !apps.find(log.apps, log.appIndex, taken.apps, from.apps)
        || !dates.find(log.dates, log.dateIndex, taken.dates, from.dates)
        || !unnamed(taken, at, names, apps, dates))
        return false;

    // The figures are the old ones, but for the names of the rows read again and of the
    // old rows they replace: those are added up again over the whole log.
    std::vector<bool> touched(taken.figures.size(), false);
    // Both sides need marking: if an edit moves a row from name 3 to name 5, the first must lose
    // its seconds and the second gain them. Done before the old rows are appended, so that only
    // the names of new rows are marked here.
    for (size_t i = size_t(from.rows); i < log.rows.size(); ++i)
        if (log.rows[i].name != SessionLog::kAbsent)
            touched[size_t(log.rows[i].name)] = true;
    for (qint32 i = 0; i < at.rows - from.rows; ++i)
        if (taken.rows[size_t(i)].name != SessionLog::kAbsent)
            touched[size_t(taken.rows[size_t(i)].name)] = true;

    log.rows.insert(log.rows.end(), taken.rows.begin() + (at.rows - from.rows), taken.rows.end());
    log.units.insert(log.units.end(), taken.units.begin() + (at.units - from.units), taken.units.end());
    putBackDetails(log, taken, at, now);
    const auto restore = [](QHash<QString, qint32> &index, QStringList &texts, const QStringList &before, qint32 start) {
        // Starts at the first taken text the log does not already have a counterpart for. With 2
        // texts kept and 3 now present, the first of the taken texts is skipped and the second
        // gets id 3.
        for (qsizetype i = texts.size() - start; i < before.size(); ++i) {
            index.insert(before[i], qint32(texts.size()));
            texts.append(before[i]);
        }
    };
    restore(log.nameIndex, log.names, taken.names, from.names);
    restore(log.appIndex, log.apps, taken.apps, from.apps);
    restore(log.dateIndex, log.dates, taken.dates, from.dates);
    log.dayOfDate.insert(log.dayOfDate.end(), taken.dayOfDate.begin() + (now.dates - from.dates), taken.dayOfDate.end());
    log.figures = taken.figures;
    // Comes last because it reads the rows and date texts just put back, and corrects the old
    // figures copied above.
    retally(log, touched);
    return true;
}

void SessionLogBuilder::putBackDetails(SessionLog &log, const Taken &taken, const Extent &at, const Extent &now)
{
    // The rows read again may have brought more or fewer segments and started texts
    // than the old ones they replace: the positions of those put back move with them.
    const Extent &from = taken.from;
    // If the log had 7 segments at the meeting point and now has 9, a later row that ended at 10
    // ends at 12. Both shifts may be negative.
    const qint32 segmentShift = now.segments - at.segments;
    const qint32 textShift = now.startedTexts - at.startedTexts;
    for (auto d = taken.details.begin() + (at.rows - from.rows); d != taken.details.end(); ++d) {
        SessionLog::RowDetail detail = *d;
        detail.segmentsEnd += segmentShift;
        // Only the text form holds a position; shifting a number would alter the time itself.
        if (detail.flags & SessionLog::RowDetail::startedText)
            detail.started += textShift;
        log.details.push_back(detail);
    }
    for (auto s = taken.segments.begin() + (at.segments - from.segments); s != taken.segments.end(); ++s) {
        SessionLog::SegmentRecord segment = *s;
        if (segment.started.form == SessionLog::StartedForm::text)
            segment.started.value += textShift;
        log.segments.push_back(segment);
    }
    // Skips the texts of the replaced rows. The rest land right after those now in the log, which
    // is what the shifted positions count on.
    log.startedTexts.append(taken.startedTexts.mid(at.startedTexts - from.startedTexts));
}

void SessionLogBuilder::tally(SessionLog &log, const SessionLog::RowRecord &row)
{
    SessionLog::NameFigures &f = log.figures[size_t(row.name)];
    f.seconds = addSaturating(f.seconds, row.seconds);
    f.rows += 1;
    f.billedRows += row.billed ? 1 : 0;
    // Dates are compared as text, so "2024-02-01" replaces "2024-01-31". A row without a date
    // gives an empty text, which is never greater and leaves the latest date alone.
    const QString &dateText = row.date == SessionLog::kAbsent ? QString() : log.dates[row.date];
    if (dateText > f.latestDate)
        f.latestDate = dateText;
}

std::shared_ptr<SessionLog> SessionLogBuilder::finish()
{
    // The builder is left with a fresh, empty log and can be filled again, with ids starting over.
    return std::exchange(m_log, std::make_shared<SessionLog>());
}
