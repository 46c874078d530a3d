#pragma once

#include <QObject>
#include <QString>

// The in-process request to show the welcome wizard; the main window answers it.
class WelcomeWizardBus : public QObject
{
    Q_OBJECT
public:
    static inline const QString presentNotification = QStringLiteral("com.vantle.hourloom.v2.welcomeWizard.present");

    static WelcomeWizardBus &shared();
    void post() { Q_EMIT present(); }

Q_SIGNALS:
    void present();

private:
    WelcomeWizardBus() = default;
};
