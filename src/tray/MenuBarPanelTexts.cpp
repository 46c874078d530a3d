/*
 * Turns tracker facts into the strings and choices a panel model holds. The functions share no
 * state and take the current time as an argument, so equal input gives equal output; the one call
 * outward is the callback that lists running programs.
 */
#include "tray/MenuBarPanelTexts.h"

namespace MenuBarPanelTexts {

QString autoResumeCaption(const QDateTime &endsAt, const QDateTime &now)
{
    const qint64 minutes = now.msecsTo(endsAt) / 1000 / 60; // truncates toward zero
    // 119 seconds left count as 1 minute and 59 as 0; an end already past also lands here.
    if (minutes <= 0)
        return QStringLiteral("Auto-resumes any moment");
    if (minutes == 1)
        return QStringLiteral("Auto-resumes in ~1 min");
    return QStringLiteral("Auto-resumes in ~%1 min").arg(minutes);
}

QString elapsedClock(const std::optional<QDateTime> &started, const QDateTime &now)
{
    if (!started)
        return QStringLiteral("0:00");
    const qint64 s = std::max<qint64>(0, started->msecsTo(now) / 1000);
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 3725 seconds give "1:02:05" and 65 give "1:05": the leading field is not padded, the later
    // ones take two digits.
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(two((s % 3600) / 60), two(s % 60));
    return QStringLiteral("%1:%2").arg(s / 60).arg(two(s % 60));
}

QString trackingSuffix(bool onBreak, bool idle, bool paused)
{
    if (onBreak)
        return QStringLiteral(" · on a break");
    if (idle)
        return QStringLiteral(" · idle");
    if (paused)
        return QStringLiteral(" · paused");
    return {};
}

// A break wins even when nothing is tracked, and paused counts only while tracking.
MenuBarPanelModel::PauseRow pauseRow(bool onBreak, bool tracking, bool paused)
{
    using Row = MenuBarPanelModel::PauseRow;
    if (onBreak)
        return Row::BackToWork;
    if (tracking)
        return paused ? Row::Resume : Row::Pause;
    return Row::None;
}

bool showLightroom(const QStringList &albums, const std::optional<QString> &trackedApplication,
                   const std::function<QStringList()> &runningApplicationIds)
{
    if (albums.isEmpty())
        return false;
    const QString needle = QStringLiteral("lightroom");
    if (trackedApplication && trackedApplication->contains(needle, Qt::CaseInsensitive))
        return true;
    for (const QString &id : runningApplicationIds())
        if (id.contains(needle, Qt::CaseInsensitive))
            return true;
    return false;
}

QString projectLine(const std::optional<QString> &project)
{
    // The match with "Unknown" is exact, including case.
    if (!project || project->isEmpty() || *project == QLatin1String("Unknown"))
        return QStringLiteral("Detecting project…");
    return *project;
}

} // namespace MenuBarPanelTexts
