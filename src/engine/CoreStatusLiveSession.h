#pragma once

#include "engine/LiveSession.h"

class CoreStatusReader;

// The live session of the program's one tracker status reader.
class CoreStatusLiveSession final : public LiveSession
{
public:
    explicit CoreStatusLiveSession(const CoreStatusReader &reader);
    // Over CoreStatusReader::shared().
    static const LiveSession &shared();

    std::optional<QString> liveProject() const override;
    qint64 liveElapsedSeconds(const QDateTime &now) const override;
    std::optional<QString> shortNLE() const override;

private:
    const CoreStatusReader &m_reader;
};
