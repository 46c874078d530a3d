/*
 * Turns successive readings of the tracker's status file into state, signals and notices, and
 * derives the status line from the latest one. A refresh stores the new reading, then compares it
 * with the previous one, so notices and the idle prompt come from the change between two
 * refreshes. When there is no usable file it also asks the installer about the agent, and that
 * later answer feeds the label. The label, symbol, colour and live session methods work from the
 * stored state alone. The user's last on or off request is kept separately and expires by the
 * clock.
 */
#include "tracker/CoreStatusReader.h"

#include "style/BrandColor.h"
#include "platform/Clock.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusFile.h"
#include "tracker/TrackerNotifier.h"

#include <QHash>

namespace {
const QString kSeparator = QStringLiteral(" \u00B7 ");
constexpr qint64 kIntentOnGraceMs = 10000;
// Longer than the 30 s after which the file counts as stale: a stopped tracker's last heartbeat
// still reads as live for that long, so a shorter grace could run out before the reading changes.
constexpr qint64 kIntentOffGraceMs = 35000;
}


CoreStatusReader::CoreStatusReader(TrackerNotifier *notifier, const CoreInstaller *installer, QObject *parent)
    : QObject(parent), m_notifier(notifier), m_installer(installer)
{
}

void CoreStatusReader::refresh()
{
    // Copied by value, since the members are overwritten below while the transition checks still
    // need the earlier reading.
    const State old = m_state;
    const int oldPending = m_pendingIdleSeconds;
    const CoreStatusFile::Reading reading = CoreStatusFile::read(Clock::nowMs());

    if (reading.state != old) {
        m_state = reading.state;
        // The new state is in place before the signal, so a directly connected slot already sees
        // it; pendingIdleSeconds() still gives the old count at this point.
        Q_EMIT stateChanged();
    }
    if (reading.pendingIdleSeconds != oldPending) {
        m_pendingIdleSeconds = reading.pendingIdleSeconds;
        Q_EMIT pendingIdleSecondsChanged();
    }
    emitTransitionNotifications(old, m_state);
    // Asked on each refresh in this state, not just on entering it, because the agent can be
    // enabled or disabled while the file stays absent.
    if (m_state.kind == State::Kind::NeverRan)
        askWhetherAgentEnabled();
    // Asks only when the count leaves zero: 0 to 300 prompts, 300 to 360 does not, and a return to
    // 0 arms it again.
    if (oldPending == 0 && m_pendingIdleSeconds >= 1 && m_state.isTracking())
        Q_EMIT idleReturnPromptRequested(m_pendingIdleSeconds, m_state.project);
}

void CoreStatusReader::askWhetherAgentEnabled()
{
    if (!m_installer)
        return;
    // A slow manager on the session bus never holds up a screen that shows the label.
    const int question = ++m_agentQuestion;
    m_installer->requestAgentStatus(this, [this, question](ServiceStatus status) {
        const bool enabled = status == ServiceStatus::Enabled;
        // If a second question goes out before the first is answered, the first answer carries an
        // outdated number and is dropped. An unchanged answer emits nothing, which spares
        // listeners a needless update.
        if (question != m_agentQuestion || enabled == m_agentEnabled)
            return;
        m_agentEnabled = enabled;
        Q_EMIT stateChanged();
    });
}

void CoreStatusReader::emitTransitionNotifications(const State &from, const State &to)
{
    if (!m_notifier || !to.isTracking())
        return;
    // The reader starts as NeverRan, so the first refresh that finds a live session also posts
    // this notice. A change of project or application within tracking posts nothing.
    if (!from.isTracking())
        m_notifier->nowTracking(to.project, to.nle);
    else if (!from.idle && to.idle)
        m_notifier->stillWorking(from.project);
}

QString CoreStatusReader::summaryLabel() const
{
    switch (m_state.kind) {
    case State::Kind::Tracking: {
        QString label = QStringLiteral("Tracking ")
                        + (isValidProjectName(m_state.project) ? *m_state.project
                                                               : QStringLiteral("Detecting project\u2026"))
                        + kSeparator + m_state.nle;
        // Idle wins when both flags are set, giving for example "Tracking Reel · Blender · idle".
        // The symbol tests the flags in the same order, so the two agree.
        if (m_state.idle)
            label += kSeparator + QStringLiteral("idle");
        else if (m_state.paused)
            label += kSeparator + QStringLiteral("paused");
        return label;
    }
    case State::Kind::NotRunning:
        return QStringLiteral("Tracker offline");
    case State::Kind::NeverRan:
        return m_agentEnabled ? QStringLiteral("Background tracking starting\u2026")
                                               : QStringLiteral("Tracker not installed");
    case State::Kind::Watching:
        return QStringLiteral("Watching for a creative app");
    }
    // The switch has no default, so a compiler can warn about an unhandled kind; this return
    // serves only a value outside the enumeration.
    return QString();
}

QString CoreStatusReader::summarySymbol() const
{
    switch (m_state.kind) {
    case State::Kind::Tracking:
        if (m_state.idle)
            return QStringLiteral("zzz");
        return m_state.paused ? QStringLiteral("pause.circle.fill") : QStringLiteral("record.circle.fill");
    case State::Kind::NotRunning:
        return QStringLiteral("exclamationmark.triangle.fill");
    case State::Kind::NeverRan:
        return QStringLiteral("moon.zzz");
    case State::Kind::Watching:
        return QStringLiteral("eye");
    }
    return QString();
}

CoreStatusReader::StatusColor CoreStatusReader::summaryColor() const
{
    switch (m_state.kind) {
    case State::Kind::Tracking:
        return m_state.idle || m_state.paused ? StatusColor::Amber : StatusColor::Green;
    case State::Kind::NotRunning:
        return StatusColor::Red;
    case State::Kind::NeverRan:
        return StatusColor::Muted;
    case State::Kind::Watching:
        return StatusColor::Blue;
    }
    return StatusColor::Muted;
}

QColor CoreStatusReader::brandColor(StatusColor color, const QObject *where)
{
    switch (color) {
    case StatusColor::Amber:
        return BrandColor::amber();
    case StatusColor::Green:
        return BrandColor::green();
    case StatusColor::Red:
        return BrandColor::red();
    case StatusColor::Blue:
        return BrandColor::blue();
    case StatusColor::Muted:
        break;
    }
    // Muted leaves the switch to end here, the one colour that depends on the place it is painted.
    return BrandColor::muted().in(where);
}

QString CoreStatusReader::shortName(const QString &displayName)
{
    // Built once, on the first call. Keys match exactly, including case, so a name with an added
    // suffix comes back whole.
    static const QHash<QString, QString> names = {
        {QStringLiteral("DaVinci Resolve"), QStringLiteral("Resolve")},
        {QStringLiteral("Adobe Premiere Pro"), QStringLiteral("Premiere")},
        {QStringLiteral("Adobe After Effects"), QStringLiteral("After Effects")},
        {QStringLiteral("Adobe Photoshop"), QStringLiteral("Photoshop")},
        {QStringLiteral("Adobe Illustrator"), QStringLiteral("Illustrator")},
        {QStringLiteral("Adobe Lightroom"), QStringLiteral("Lightroom")},
        {QStringLiteral("Adobe InDesign"), QStringLiteral("InDesign")},
        {QStringLiteral("Adobe Audition"), QStringLiteral("Audition")},
        {QStringLiteral("Final Cut Pro"), QStringLiteral("FCP")},
        {QStringLiteral("Logic Pro"), QStringLiteral("Logic")},
        {QStringLiteral("Avid Media Composer"), QStringLiteral("Avid")},
        {QStringLiteral("Blender"), QStringLiteral("Blender")},
    };
    return names.value(displayName, displayName);
}

std::optional<QString> CoreStatusReader::shortNLE() const
{
    if (!m_state.isTracking())
        return std::nullopt;
    return shortName(m_state.nle);
}

std::optional<QString> CoreStatusReader::liveProject() const
{
    if (!m_state.isTracking() || !isValidProjectName(m_state.project))
        return std::nullopt;
    return m_state.project;
}

qint64 CoreStatusReader::liveElapsedSeconds(const QDateTime &now) const
{
    if (!m_state.isTracking() || !m_state.sessionStart)
        return 0;
    const qint64 ms = now.toMSecsSinceEpoch() - m_state.sessionStart->toMSecsSinceEpoch();
    // A session start later than `now` gives 0, never a negative duration. Part seconds are
    // dropped: 1999 ms counts as 1.
    return ms > 0 ? ms / 1000 : 0;
}

std::optional<bool> CoreStatusReader::trackingIntentWithinGrace() const
{
    if (!m_intentOn)
        return std::nullopt;
    const qint64 age = Clock::nowMs() - m_intentAtMs;
    const qint64 grace = *m_intentOn ? kIntentOnGraceMs : kIntentOffGraceMs;
    // The limit is exclusive: an "on" request is reported at 9999 ms and absent at 10000 ms. An
    // expired request stays stored but is no longer reported.
    if (age < grace)
        return m_intentOn;
    return std::nullopt;
}

void CoreStatusReader::noteTrackingIntent(bool on)
{
    // A newer request replaces the earlier one and restarts the grace period, even if it repeats
    // the same value.
    m_intentOn = on;
    m_intentAtMs = Clock::nowMs();
}

QString CoreStatusReader::compactDuration(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1m").arg(seconds / 60);
    // Minutes are padded to two digits and seconds dropped: 3725 gives 1 hour and 125 / 60 = 2
    // minutes, shown as "1h 02m".
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}
