#pragma once

#include "data/LiveSession.h"
#include "tracker/CoreStatusState.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

// The program's one live view of the tracker. It reads ".core_status.json" only
// when refreshed, posts the transition notices and asks for the idle-return
// prompt; the texts, symbol and colour of the status line and the live session
// derive from what it last read. The time engine adds that live session to its
// totals through the LiveSession interface, which never re-reads the file.
// UI thread only, like everything that reads it.
class CoreInstaller;
class TrackerNotifier;

class CoreStatusReader : public QObject, public LiveSession
{
    Q_OBJECT
public:
    using State = CoreStatusState;

    // Status colours, named after the brand tokens they are drawn with.
    enum class StatusColor { Amber, Green, Red, Muted, Blue };
    Q_ENUM(StatusColor)


    // Re-reads the file synchronously: state() reflects it on return.
    void refresh();

    const State &state() const { return m_state; }
    int pendingIdleSeconds() const { return m_pendingIdleSeconds; }

    // When the tracker never ran, says whether its agent is enabled: the service
    // manager's last answer, asked without waiting after each read that finds the
    // tracker never ran (stateChanged follows a changed answer).
    QString summaryLabel() const;
    // That last answer: false until the manager first says the agent is enabled.
    bool agentEnabled() const { return m_agentEnabled; }
    QString summarySymbol() const;
    StatusColor summaryColor() const;

    std::optional<QString> shortNLE() const override;
    std::optional<QString> liveProject() const override;
    qint64 liveElapsedSeconds(const QDateTime &now) const override;

    std::optional<bool> trackingIntentWithinGrace() const;
    void noteTrackingIntent(bool on);

    // What a status colour draws with where `where` paints (the muted token
    // follows that place's appearance).
    static QColor brandColor(StatusColor color, const QObject *where);

    static QString compactDuration(qint64 seconds);
    static QString shortName(const QString &displayName); // the name itself when not in the table

    // A reader in its initial state. Without a notifier, tracking changes post no
    // notices; without an installer, the agent counts as not enabled.
    explicit CoreStatusReader(TrackerNotifier *notifier = nullptr, const CoreInstaller *installer = nullptr,
                              QObject *parent = nullptr);

Q_SIGNALS:
    void stateChanged();
    void pendingIdleSecondsChanged();
    // The tracker began holding idle time while tracking: ask the user about it.
    void idleReturnPromptRequested(int seconds, const std::optional<QString> &project);

private:
    void emitTransitionNotifications(const State &from, const State &to);
    void askWhetherAgentEnabled();

    TrackerNotifier *m_notifier;
    const CoreInstaller *m_installer;
    State m_state;
    int m_pendingIdleSeconds = 0;
    bool m_agentEnabled = false;
    int m_agentQuestion = 0; // only the latest question's answer counts
    std::optional<bool> m_intentOn;
    qint64 m_intentAtMs = 0;
};
