/*
 * Builds the About page once, in the constructor, and answers two of its buttons. The version,
 * links, year and callback come from the services value moved into the tab, which has to be filled
 * before the blocks are built because they read it. The support and pitch-in buttons pass their
 * address straight to the opener and never come back to the tab, while the updates and replay
 * buttons call its own methods. The updates path runs through the sheet presenter, which also
 * answers updatesSheet(); the replay path opens the main window and posts to the wizard bus a
 * little later.
 */
#include "settings/SettingsAboutTab.h"

#include "kit/BrandLogo.h"
#include "kit/BrandText.h"
#include "kit/SheetPresenter.h"
#include "kit/SymbolButton.h"
#include "kit/WelcomeWizardBus.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsTexts.h"
#include "settings/UpdatesStubSheet.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

SettingsAboutTab::SettingsAboutTab(Services services, QWidget *parent)
    : FormPage(parent)
    , m_services(std::move(services))
    , m_sheets(new SheetPresenter(this))
{
    setAccessibleName(QStringLiteral("About"));
    column()->setContentsMargins(24, 24, 24, 24);
    column()->setSpacing(22);
    addBlock(heroBlock());

    auto *updates = new SymbolButton(SettingsTexts::checkForUpdates, QStringLiteral("arrow.clockwise.circle"),
                                     SymbolButton::Style::Bordered);
    connect(updates, &QAbstractButton::clicked, this, &SettingsAboutTab::showUpdates);
    addBlock(new SettingsRow(SettingsTexts::updatesLabel, SettingsTexts::updatesSublabel, updates));

    auto *replay = new SymbolButton(SettingsTexts::gettingStarted, QStringLiteral("sparkles.rectangle.stack"),
                                    SymbolButton::Style::Bordered);
    connect(replay, &QAbstractButton::clicked, this, &SettingsAboutTab::replayWelcome);
    addBlock(new SettingsRow(SettingsTexts::gettingStarted, SettingsTexts::gettingStartedSublabel, replay));

    // Read from the member: the constructor's own argument was moved from in the initializer list
    // and no longer holds the links.
    const SiteLinks &links = m_services.links;
    addBlock(new SettingsRow(SettingsTexts::supportLabel, SettingsTexts::supportSublabel,
                             SettingsRow::buttonRow({
                                 linkButton(SettingsTexts::email, QStringLiteral("envelope"), false, links.mail()),
                                 linkButton(SettingsTexts::helpCenter, QStringLiteral("questionmark.circle"), false,
                                            links.help()),
                             })));
    // The short address is used only in the title, and the click opens the full pitchIn() address.
    // If the short one is empty, the button still gets a title, one that names no address.
    addBlock(new SettingsRow(
        SettingsTexts::pitchInLabel, SettingsTexts::pitchInSublabel,
        linkButton(SettingsTexts::pitchInButton(links.shortAddress(QStringLiteral("/pitch-in"))),
                   QStringLiteral("heart.fill"), true, links.pitchIn())));

    // Under the closing stretch: at the foot of the page when the rows are short.
    column()->addWidget(
        new BrandText(SettingsTexts::credits(m_services.year), BrandFont::small(), BrandColor::hint(), content()));
}

// The hero line and the updates sheet both take the version from here, so they agree even when the
// build gave none and the fallback text is used.
QString SettingsAboutTab::version() const
{
    return SettingsTexts::aboutVersion(m_services.buildVersion);
}

// Searches all descendants, since the buttons sit inside rows, and returns the first whose title
// matches exactly, or null. Row labels are not SymbolButtons, so "Getting Started" finds the
// button and not the title above it.
SymbolButton *SettingsAboutTab::button(const QString &text) const
{
    for (SymbolButton *button : findChildren<SymbolButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QDialog *SettingsAboutTab::updatesSheet() const
{
    return m_sheets->current();
}

QWidget *SettingsAboutTab::heroBlock()
{
    auto *hero = new QWidget;
    auto *row = new QHBoxLayout(hero);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new BrandLogo(56, hero));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(new BrandText(SettingsTexts::productName, BrandFont::system(22, QFont::Bold), BrandColor::text(),
                                   hero));
    lines->addWidget(new BrandText(SettingsTexts::versionLine(version()), BrandFont::body(), BrandColor::muted(), hero));
    lines->addWidget(new BrandText(SettingsTexts::tagline, BrandFont::caption(), BrandColor::hint(), hero));
    // A local copy of the font, so turning on italics here leaves other users of the small font
    // alone.
    QFont italic = BrandFont::small();
    italic.setItalic(true);
    lines->addSpacing(2);
    lines->addWidget(new BrandText(SettingsTexts::byLine, italic, BrandColor::muted(), hero));
    row->addLayout(lines, 1);
    return hero;
}

SymbolButton *SettingsAboutTab::linkButton(const QString &text, const QString &symbol, bool amber, const QUrl &url)
{
    return SettingsRow::linkButton(text, symbol, amber, url, m_services.urls);
}

// The sheet belongs to the window that holds the tab and, being window-modal, blocks that window
// and not the rest of the program.
void SettingsAboutTab::showUpdates()
{
    auto *sheet = new UpdatesStubSheet(version(), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    // A sheet that was presented deletes itself on closing. One the presenter turned down is never
    // closed, so it has to be deleted here.
    if (!m_sheets->present(sheet))
        delete sheet;
}

// The order matters: the main window is asked for first, and the wizard follows after
// kWizardDelayMs. The openMainWindow function must be set, because calling an empty std::function
// throws.
void SettingsAboutTab::replayWelcome()
{
    m_services.openMainWindow();
    // Posted on the bus's clock, not the tab's: closing Settings meanwhile
    // still shows the wizard. Two presses post twice.
    WelcomeWizardBus &bus = m_services.welcomeWizard;
    // The bus is the timer's context, so the call is dropped if the bus is destroyed first.
    // Capturing the local reference is fine after this method returns, as it refers to the bus
    // itself and not to a variable of this call.
    QTimer::singleShot(kWizardDelayMs, &bus, [&bus] { bus.post(); });
}
