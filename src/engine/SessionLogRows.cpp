/*
 * Rebuilds full LogRow values from a log's compact tables and compares rows of two logs without
 * building them. Names, dates, apps and start texts are ids into per-log text tables, so ids of
 * different logs say nothing until their texts are compared; TextMatch does that and RowMatch
 * applies it field by field. Flags in a row's detail tell which fields are there. The segments of
 * all rows lie in one list, where a row's part runs from the previous row's segmentsEnd to its
 * own.
 */
#include "engine/SessionLog.h"

namespace {

// Ids other than kAbsent index the table unchecked, so an id must come from the same log as
// `texts`.
std::optional<QString> textOf(const QStringList &texts, qint32 id)
{
    return id == SessionLog::kAbsent ? std::nullopt : std::optional<QString>(texts[id]);
}

// Neither flag set means the field was not given, which differs from false. `yes` wins if both are
// set.
std::optional<bool> triState(quint16 flags, quint16 no, quint16 yes)
{
    if (flags & yes)
        return true;
    return (flags & no) ? std::optional<bool>(false) : std::nullopt;
}

// One double serves both forms: with `number` it is the timestamp itself, with `text` an index, so
// 3.0 stands for startedTexts[3].
std::optional<StartedTimestamp> startedOf(const SessionLog &log, SessionLog::StartedForm form, double value)
{
    switch (form) {
    case SessionLog::StartedForm::none: return std::nullopt;
    case SessionLog::StartedForm::number: return StartedTimestamp::timestamp(value);
    case SessionLog::StartedForm::text: return StartedTimestamp::iso(log.startedTexts[qsizetype(value)]);
    }
    return std::nullopt;
}

// Tells the texts of two logs' tables apart. With `remember`, a pair under the same
// id in both is compared once: a log read on from another keeps the ids it had.
class TextMatch
{
public:
    // Without `remember`, m_known stays empty and each pair is compared directly, which spares a
    // single comparison the table. The lists are held by reference and must outlive this object.
    TextMatch(const QStringList &texts, const QStringList &others, bool remember)
        : m_texts(texts), m_others(others), m_known(remember ? size_t(qMin(texts.size(), others.size())) : 0, 0)
    {
    }

    bool operator()(qint32 id, qint32 otherId)
    {
        if (id == SessionLog::kAbsent || otherId == SessionLog::kAbsent)
            return id == otherId;
        // Different ids may still carry equal texts, as each log numbers its texts in its own
        // order. An empty m_known sends equal ids here too.
        if (id != otherId || size_t(id) >= m_known.size())
            return equal(m_texts[id], m_others[otherId]);
        qint8 &known = m_known[size_t(id)];
        if (known == 0)
            known = equal(m_texts[id], m_others[id]) ? 1 : -1;
        return known > 0;
    }

private:
    // Implicitly shared copies point to the same characters, so with equal sizes the pointer check
    // settles them without reading the text.
    static bool equal(const QString &a, const QString &b)
    {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }

    const QStringList &m_texts;
    const QStringList &m_others;
    std::vector<qint8> m_known; // 0 not compared yet, 1 equal, -1 not
};

class RowMatch
{
public:
    RowMatch(const SessionLog &log, const SessionLog &other, bool remember)
        : m_log(log), m_other(other), m_names(log.names, other.names, remember),
          m_dates(log.dates, other.dates, remember), m_apps(log.apps, other.apps, remember),
          m_started(log.startedTexts, other.startedTexts, remember)
    {
    }

    bool same(size_t i, size_t j)
    {
        using D = SessionLog::RowDetail;
        const SessionLog::RowRecord &r = m_log.rows[i];
        const SessionLog::RowRecord &o = m_other.rows[j];
        const D &d = m_log.details[i];
        const D &e = m_other.details[j];
        // Equal flags mean the same fields are there, with the same tri-states, and an
        // absent duration is 0 on both sides.
        if (d.flags != e.flags || r.seconds != o.seconds || !m_names(r.name, o.name) || !m_dates(r.date, o.date)
            || !m_apps(r.app, o.app))
            return false;
        // A row's detail stores its form only as flags. They are equal on both sides by now, so
        // one form serves both rows.
        const SessionLog::StartedForm form = (d.flags & D::startedNumber) ? SessionLog::StartedForm::number
            : (d.flags & D::startedText)                                  ? SessionLog::StartedForm::text
                                                                          : SessionLog::StartedForm::none;
        return sameStarted(form, d.started, e.started) && (!(d.flags & D::hasSegments) || sameSegments(i, j));
    }

private:
    // Text values are ids into two separate tables and must go through m_started; comparing them
    // as numbers would confuse unrelated texts. With no start the value is ignored.
    bool sameStarted(SessionLog::StartedForm form, double value, double other)
    {
        if (form == SessionLog::StartedForm::text)
            return m_started(qint32(value), qint32(other));
        return form == SessionLog::StartedForm::none || value == other;
    }

    // Ends are running totals: with ends 2, 2, 5 the first row has two segments, the second none
    // and the third those at 2 to 4. Equal rows may sit at different places in the two lists, so
    // counts are compared, not ends.
    bool sameSegments(size_t i, size_t j)
    {
        const qint32 begin = i == 0 ? 0 : m_log.details[i - 1].segmentsEnd;
        const qint32 otherBegin = j == 0 ? 0 : m_other.details[j - 1].segmentsEnd;
        const qint32 count = m_log.details[i].segmentsEnd - begin;
        if (count != m_other.details[j].segmentsEnd - otherBegin)
            return false;
        for (qint32 k = 0; k < count; ++k) {
            const SessionLog::SegmentRecord &s = m_log.segments[size_t(begin + k)];
            const SessionLog::SegmentRecord &t = m_other.segments[size_t(otherBegin + k)];
            // The forms are compared before sameStarted, which reads both values by the form of
            // the first.
            if (s.hasDuration != t.hasDuration || s.seconds != t.seconds || s.started.form != t.started.form
                || !m_apps(s.app, t.app) || !m_names(s.name, t.name)
                || !sameStarted(s.started.form, s.started.value, t.started.value))
                return false;
        }
        return true;
    }

    const SessionLog &m_log;
    const SessionLog &m_other;
    TextMatch m_names;
    TextMatch m_dates;
    TextMatch m_apps;
    TextMatch m_started;
};

} // namespace

bool SessionLog::sameRow(size_t i, const SessionLog &other, size_t j) const
{
    return RowMatch(*this, other, false).same(i, j);
}

// Compares rows at the same index, and only those marked in `which`; both logs need at least
// which.size() rows. One RowMatch serves the whole loop, so a name repeated over many rows is
// compared once.
bool SessionLog::sameRows(const SessionLog &other, const std::vector<bool> &which) const
{
    RowMatch match(*this, other, true);
    for (size_t i = 0; i < which.size(); ++i)
        if (which[i] && !match.same(i, i))
            return false;
    return true;
}

LogRow SessionLog::row(size_t i) const
{
    using D = RowDetail;
    const RowRecord &r = rows[i];
    const RowDetail &d = details[i];
    LogRow row;
    row.date = textOf(dates, r.date);
    // An empty name counts as none in the figures; the row still has it.
    row.project = textOf(names, (d.flags & D::emptyName) ? nameIndex.value(QString()) : r.name);
    row.app = textOf(apps, r.app);
    // The flag, not the number, tells a recorded duration of 0 from a missing one.
    if (d.flags & D::hasDuration)
        row.duration = r.seconds;
    row.manual = triState(d.flags, D::manualFalse, D::manualTrue);
    row.billed = triState(d.flags, D::billedFalse, D::billedTrue);
    row.major = triState(d.flags, D::majorFalse, D::majorTrue);
    const StartedForm form = (d.flags & D::startedNumber) ? StartedForm::number
        : (d.flags & D::startedText)                      ? StartedForm::text
                                                          : StartedForm::none;
    row.started = startedOf(*this, form, d.started);
    // A row flagged but without segments gets an empty list, not nullopt.
    if (d.flags & D::hasSegments) {
        QList<SessionSegment> list;
        const qint32 begin = i == 0 ? 0 : details[i - 1].segmentsEnd;
        list.reserve(d.segmentsEnd - begin);
        for (qint32 k = begin; k < d.segmentsEnd; ++k) {
            const SegmentRecord &s = segments[size_t(k)];
            list.append({textOf(apps, s.app), textOf(names, s.name),
                         s.hasDuration ? std::optional<qint64>(s.seconds) : std::nullopt,
                         startedOf(*this, s.started.form, s.started.value)});
        }
        row.segments = std::move(list);
    }
    return row;
}

QList<LogRow> SessionLog::allRows() const
{
    QList<LogRow> list;
    list.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        list.append(row(i));
    return list;
}

QList<LogRow> SessionLog::rowsNamed(const QString &name) const
{
    // Rows of the empty name and rows of none both have no name id.
    const qint32 id = name.isEmpty() ? kAbsent : nameIndex.value(name, kAbsent);
    QList<LogRow> list;
    // An unknown name also yields kAbsent and would match the rows without a name id, so it has to
    // leave here.
    if (id == kAbsent && !name.isEmpty())
        return list;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == id)
            list.append(row(i));
    return list;
}
