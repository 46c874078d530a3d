#pragma once

#include "models/BackgroundTracking.h"

#include <QWidget>

#include <functional>

class BrandText;
class CoreInstaller;
class CoreStatusReader;
class PrefsNotifications;
class QScrollArea;
class SymbolButton;
class SymbolView;
class UrlOpener;
class UserNotificationCenter;
class WelcomeDots;
class WelcomeTrackingControl;

// The first-run welcome, 580 × 460: four steps under the brand strip, progress
// dots, Back and Next. Step 2 can switch background tracking on; whether it is
// on is asked again whenever the program becomes the active one. `onDone` runs
// once, when the user presses "Get started"; the caller records that the
// welcome was seen and closes it.
class WelcomeWizard : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        const CoreInstaller &installer;
        CoreStatusReader &reader;
        PrefsNotifications &notices;
        UserNotificationCenter &notifications;
        UrlOpener &urls;
    };

    WelcomeWizard(Services services, std::function<void()> onDone, QWidget *parent = nullptr);

    static constexpr int kWidth = 580;
    static constexpr int kHeight = 460;

    int index() const { return m_index; }
    void next();
    void back();

    BrandText *eyebrow() const { return m_eyebrow; }
    BrandText *title() const { return m_title; }
    BrandText *body() const { return m_body; }
    SymbolButton *backButton() const { return m_back; }
    SymbolButton *primaryButton() const { return m_primary; }
    WelcomeDots *dots() const { return m_dots; }
    WelcomeTrackingControl *trackingControl() const { return m_tracking; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildFooter();
    void showStep();
    void primary();

    BackgroundTracking m_installer;
    std::function<void()> m_onDone;
    int m_index = 0;
    BrandText *m_eyebrow;
    SymbolView *m_symbol;
    BrandText *m_title;
    BrandText *m_body;
    QScrollArea *m_scroll;
    WelcomeTrackingControl *m_tracking;
    WelcomeDots *m_dots;
    SymbolButton *m_back;
    SymbolButton *m_primary;
};
