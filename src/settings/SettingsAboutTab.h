#pragma once

#include "kit/FormPage.h"
#include "settings/SiteLinks.h"

#include <functional>

class QDialog;
class SheetPresenter;
class SymbolButton;
class UrlOpener;
class WelcomeWizardBus;

// The About tab: the program's name and version, the updates note, a replay
// of the welcome wizard, and the ways to reach support or chip in. It reads and
// writes no file.
class SettingsAboutTab : public FormPage
{
    Q_OBJECT
public:
    struct Services
    {
        UrlOpener &urls;
        WelcomeWizardBus &welcomeWizard;
        // Opens the main window, or brings it forward, and fronts the program.
        std::function<void()> openMainWindow;
        SiteLinks links;
        QString buildVersion; // empty: the tab's own fallback
        int year;             // of the credits line
    };

    explicit SettingsAboutTab(Services services, QWidget *parent = nullptr);

    // How long after "Getting Started" the wizard is asked for: the main window
    // comes forward first.
    static constexpr int kWizardDelayMs = 150;

    QString version() const;
    SymbolButton *button(const QString &text) const;
    // The updates sheet while it is open.
    QDialog *updatesSheet() const;

private:
    QWidget *heroBlock();
    SymbolButton *linkButton(const QString &text, const QString &symbol, bool amber, const QUrl &url);
    void showUpdates();
    void replayWelcome();

    Services m_services;
    SheetPresenter *m_sheets;
};
