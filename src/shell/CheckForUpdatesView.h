#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class Updater;

// Follows the updater's can-check state: false until the updater's first report,
// which is asked for at once, then every later value as it changes.
class CheckForUpdatesViewModel : public QObject
{
    Q_OBJECT
public:
    explicit CheckForUpdatesViewModel(Updater &updater, QObject *parent = nullptr);

    bool canCheckForUpdates() const { return m_canCheck; }

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    void assign(bool canCheck);

    bool m_canCheck = false;
};

// The application menu's "Check for Updates…" command, enabled only while the
// updater says a check may start.
class CheckForUpdatesView : public QObject
{
    Q_OBJECT
public:
    CheckForUpdatesView(Updater &updater, QObject *parent = nullptr);

    QAction *action() const { return m_action; }
    CheckForUpdatesViewModel &viewModel() { return m_viewModel; }

    static QString title();

private:
    CheckForUpdatesViewModel m_viewModel;
    QPointer<Updater> m_updater;
    QAction *m_action;
};
