/*
 * Builds the Account page once, from fixed texts and two link buttons, and has no handlers of its
 * own. The buttons are made in the initializer list and kept as members so the accessors can
 * return them, then each is handed to a settings row that becomes its parent. A click goes from
 * the button directly to the opener, without passing through the tab.
 */
#include "settings/SettingsAccountTab.h"

#include "kit/BrandDivider.h"
#include "kit/BrandText.h"
#include "kit/RoundedBox.h"
#include "kit/SymbolButton.h"
#include "kit/SymbolView.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Width and height of the badge, fixed so that it stays square however tall the text beside it
// grows.
constexpr int kBadge = 52;
}

// The links are needed only while this runs, because each button's click handler keeps its own
// copy of the address. The opener is held by reference and must outlive the buttons.
SettingsAccountTab::SettingsAccountTab(UrlOpener &urls, SiteLinks links, QWidget *parent)
    : FormPage(parent)
    , m_fund(SettingsRow::linkButton(SettingsTexts::openFund, QStringLiteral("heart"), true, links.fundPage(), urls))
    , m_manage(SettingsRow::linkButton(SettingsTexts::manageContribution, QStringLiteral("creditcard"), false,
                                       links.manage(), urls))
{
    setAccessibleName(QStringLiteral("Account"));
    column()->setContentsMargins(24, 24, 24, 24);
    column()->setSpacing(22);
    addBlock(planBlock());
    addBlock(new BrandDivider);
    // No control is passed, so this row is text only.
    addBlock(new SettingsRow(SettingsTexts::unlockedLabel, SettingsTexts::unlockedSublabel));
    addBlock(new SettingsRow(SettingsTexts::fundLabel, SettingsTexts::fundSublabel, m_fund));
    addBlock(new SettingsRow(SettingsTexts::contributingLabel, SettingsTexts::contributingSublabel, m_manage));
}

// Returned without a parent; the caller passes it to addBlock, which places it on the page.
QWidget *SettingsAccountTab::planBlock()
{
    auto *plan = new QWidget;
    auto *row = new QHBoxLayout(plan);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    auto *badge = new RoundedBox(12, BrandColor::tintGreen(), std::nullopt, plan);
    badge->setFixedSize(kBadge, kBadge);
    auto *centre = new QVBoxLayout(badge);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new SymbolView(QStringLiteral("checkmark.seal.fill"), 24, BrandText::fixed(BrandColor::green()),
                                     badge),
                      0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    lines->addWidget(new BrandText(SettingsTexts::planTitle, BrandFont::system(20, QFont::Bold), BrandColor::text(),
                                   plan));
    lines->addWidget(new BrandText(SettingsTexts::planCaption, BrandFont::caption(), BrandColor::muted(), plan));
    // The stretch gives the text the width left over beside the fixed badge.
    row->addLayout(lines, 1);
    return plan;
}
