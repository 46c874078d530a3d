#pragma once

#include <QObject>
#include <QString>

// The in-process request to show the welcome wizard; the main window answers it.
class WelcomeWizardBus : public QObject
{
    Q_OBJECT
public:
    WelcomeWizardBus() = default;

    static inline const QString presentNotification = QStringLiteral("com.vantle.hourloom.v2.welcomeWizard.present");

    void post() { Q_EMIT present(); }

Q_SIGNALS:
    void present();
};
