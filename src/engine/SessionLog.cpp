#include "engine/SessionLog.h"

#include "data/AppDataPaths.h"
#include "data/DayText.h"

#include <QFile>
#include <mutex>

namespace {

struct Reuse
{
    std::mutex mutex;
    QByteArray bytes;
    std::shared_ptr<const SessionLog> log;
};

Reuse &reuse()
{
    static Reuse r;
    return r;
}

qint32 intern(QHash<QString, qint32> &index, QStringList &texts, const QString &text)
{
    const auto it = index.constFind(text);
    if (it != index.cend())
        return *it;
    const auto id = qint32(texts.size());
    texts.append(text);
    index.insert(text, id);
    return id;
}

} // namespace

qint32 SessionLogBuilder::internApp(const std::optional<QString> &app)
{
    return app ? intern(m_log->appIndex, m_log->apps, *app) : SessionLog::kAbsent;
}

qint32 SessionLogBuilder::internName(const std::optional<QString> &name)
{
    if (!name)
        return SessionLog::kAbsent;
    const qint32 id = intern(m_log->nameIndex, m_log->names, *name);
    if (size_t(id) == m_log->figures.size())
        m_log->figures.emplace_back();
    return id;
}

qint32 SessionLogBuilder::internDate(const std::optional<QString> &date)
{
    if (!date)
        return SessionLog::kAbsent;
    const qint32 id = intern(m_dateIndex, m_log->dates, *date);
    if (size_t(id) == m_log->dayOfDate.size()) {
        const auto day = DayText::parse(*date);
        m_log->dayOfDate.push_back(day ? qint32(day->toJulianDay()) : SessionLog::kNoDay);
    }
    return id;
}

void SessionLogBuilder::addUnit(const std::optional<QString> &app, const std::optional<QString> &name,
                                qint32 date, const std::optional<qint64> &seconds)
{
    m_log->units.push_back({seconds.value_or(0), internApp(app), internName(name), date});
}

void SessionLogBuilder::addRow(const LogRow &row)
{
    const qint32 date = internDate(row.date);
    if (row.major.value_or(false) && row.segments && !row.segments->isEmpty()) {
        for (const SessionSegment &s : *row.segments)
            addUnit(s.app, s.project, date, s.duration);
    } else {
        addUnit(row.app, row.project, date, row.duration);
    }

    const bool named = row.project && !row.project->isEmpty();
    const qint32 name = named ? internName(row.project) : SessionLog::kAbsent;
    const qint64 seconds = row.duration.value_or(0);
    const bool billed = row.billed.value_or(false);
    m_log->rows.push_back({seconds, name, date, billed});
    if (!named)
        return;
    SessionLog::NameFigures &f = m_log->figures[size_t(name)];
    f.seconds += seconds;
    f.rows += 1;
    f.billedRows += billed ? 1 : 0;
    const QString &dateText = date == SessionLog::kAbsent ? QString() : m_log->dates[date];
    if (dateText > f.latestDate)
        f.latestDate = dateText;
}

std::shared_ptr<const SessionLog> SessionLogBuilder::finish()
{
    auto done = std::move(m_log);
    m_log = std::make_shared<SessionLog>();
    m_dateIndex.clear();
    return done;
}

std::shared_ptr<const SessionLog> SessionLog::fromRows(const QList<LogRow> &rows)
{
    SessionLogBuilder builder;
    for (const LogRow &row : rows)
        builder.addRow(row);
    return builder.finish();
}

std::shared_ptr<const SessionLog> SessionLog::fromBytes(const QByteArray &bytes)
{
    const auto file = SessionsFile::decode(bytes);
    return fromRows(file ? file->sessions : QList<LogRow>{});
}

std::shared_ptr<const SessionLog> SessionLog::load()
{
    QFile file(AppDataPaths::filePath(kSessionsFileName));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();

    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    if (r.log && r.bytes == bytes)
        return r.log;
    // Let go of the old decode first: only one log's worth of memory at a time.
    r.log.reset();
    r.bytes.clear();
    auto log = fromBytes(bytes);
    r.bytes = bytes;
    r.log = log;
    return log;
}

void SessionLog::forgetReuse()
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.log.reset();
    r.bytes.clear();
}
