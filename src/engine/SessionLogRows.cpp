#include "engine/SessionLog.h"

namespace {

std::optional<QString> textOf(const QStringList &texts, qint32 id)
{
    return id == SessionLog::kAbsent ? std::nullopt : std::optional<QString>(texts[id]);
}

std::optional<bool> triState(quint16 flags, quint16 no, quint16 yes)
{
    if (flags & yes)
        return true;
    return (flags & no) ? std::optional<bool>(false) : std::nullopt;
}

std::optional<StartedTimestamp> startedOf(const SessionLog &log, SessionLog::StartedForm form, double value)
{
    switch (form) {
    case SessionLog::StartedForm::none: return std::nullopt;
    case SessionLog::StartedForm::number: return StartedTimestamp::timestamp(value);
    case SessionLog::StartedForm::text: return StartedTimestamp::iso(log.startedTexts[qsizetype(value)]);
    }
    return std::nullopt;
}

} // namespace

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
    if (d.flags & D::hasDuration)
        row.duration = r.seconds;
    row.manual = triState(d.flags, D::manualFalse, D::manualTrue);
    row.billed = triState(d.flags, D::billedFalse, D::billedTrue);
    row.major = triState(d.flags, D::majorFalse, D::majorTrue);
    const StartedForm form = (d.flags & D::startedNumber) ? StartedForm::number
        : (d.flags & D::startedText)                      ? StartedForm::text
                                                          : StartedForm::none;
    row.started = startedOf(*this, form, d.started);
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
    if (id == kAbsent && !name.isEmpty())
        return list;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == id)
            list.append(row(i));
    return list;
}
