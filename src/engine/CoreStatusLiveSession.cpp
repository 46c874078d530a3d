#include "engine/CoreStatusLiveSession.h"

#include "tracker/CoreStatusReader.h"

CoreStatusLiveSession::CoreStatusLiveSession(const CoreStatusReader &reader) : m_reader(reader) {}

const LiveSession &CoreStatusLiveSession::shared()
{
    static const CoreStatusLiveSession session(CoreStatusReader::shared());
    return session;
}

std::optional<QString> CoreStatusLiveSession::liveProject() const
{
    return m_reader.liveProject();
}

qint64 CoreStatusLiveSession::liveElapsedSeconds(const QDateTime &now) const
{
    return qMax<qint64>(0, m_reader.liveElapsedSeconds(now));
}

std::optional<QString> CoreStatusLiveSession::shortNLE() const
{
    return m_reader.shortNLE();
}
