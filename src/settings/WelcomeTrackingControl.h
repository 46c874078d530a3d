#pragma once

#include "models/BackgroundTracking.h"

#include <QWidget>

class BrandText;
class SymbolButton;
class UrlOpener;

// The welcome wizard's way to switch background tracking on: "Background tracking
// is on." once it is, else the enable button with, as the last press left it, the
// approval notice and its link and the installer's message.
class WelcomeTrackingControl : public QWidget
{
    Q_OBJECT
public:
    WelcomeTrackingControl(BackgroundTracking &tracking, UrlOpener &urls, QWidget *parent = nullptr);

    const BackgroundTracking::WizardState &state() const { return m_state; }
    // Both ask the service manager without waiting; the button takes no press until
    // it answers.
    bool asking() const { return m_asking; }
    void enableTrackingNow();
    // Asks the service manager again unless a question is on its way; the notice and
    // the message stay.
    void rereadTrackingOn();

    QWidget *onRow() const { return m_onRow; }
    SymbolButton *enableButton() const { return m_enable; }
    QWidget *approvalNotice() const { return m_notice; }
    SymbolButton *approvalLink() const { return m_link; }
    BrandText *errorText() const { return m_error; }

private:
    void show();

    BackgroundTracking &m_tracking;
    BackgroundTracking::WizardState m_state;
    bool m_asking = false;
    QWidget *m_onRow;
    SymbolButton *m_enable;
    QWidget *m_notice;
    SymbolButton *m_link;
    BrandText *m_error;
};
