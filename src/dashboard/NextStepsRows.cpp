/*
 * Fills a card with rows for a NextSteps value and rebuilds them when a different value arrives.
 * setSteps() notes where the keyboard focus is, lets fillRows() delete the old rows and add new
 * ones, then hands the focus back. The rows are plain layouts, so their widgets are direct
 * children of the card, and both the clean-up and the search for buttons depend on that. A click
 * sends the row's tab to the shared bus, which is held by reference and must still exist then.
 */
#include "dashboard/NextStepsRows.h"

#include "dashboard/DashboardTexts.h"
#include "kit/BrandLabel.h"
#include "kit/KeptFocus.h"
#include "kit/OneLineLabel.h"
#include "kit/LinkButton.h"
#include "kit/SymbolGlyph.h"
#include "kit/TabSwitchBus.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

NextStepsRows::NextStepsRows(TabSwitchBus &tabs, QWidget *parent) : RoundedPanel(10, parent), m_tabs(tabs)
{
    setAccessibleName(QStringLiteral("Next steps"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(new BrandLabel(QStringLiteral("Next steps"), BrandFont::h2(), BrandColor::text(), this));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
    // m_shown holds nothing yet, so even this empty value differs from it and the caught-up row is
    // built at once.
    setSteps({});
}

void NextStepsRows::setSteps(const NextSteps &steps)
{
    // Equal steps leave the present widgets, and any focus on them, untouched.
    if (m_shown == steps)
        return;
    m_shown = steps;
    // A row the tracker's new session changes is made again: the keyboard goes back
    // to the action in the same place.
    const KeptFocus focus(actions());
    // This deletes the old buttons, so the focus has to be noted before it and handed back after
    // it.
    fillRows(steps);
    focus.handBack(actions());
}

QList<LinkButton *> NextStepsRows::actions() const
{
    return findChildren<LinkButton *>(Qt::FindDirectChildrenOnly);
}

void NextStepsRows::fillRows(const NextSteps &steps)
{
    // takeAt() passes ownership of the item to this loop. Deleting a layout does not delete the
    // widgets it arranged, which belong to the card and would stay visible, so each row's widgets
    // go first. They are deleted immediately, so that actions() finds just the new buttons
    // afterwards.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QLayout *row = item->layout()) {
            while (QLayoutItem *inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        // widget() is null for a row that is a layout, and deleting null does nothing; the layout
        // itself goes with the item.
        delete item->widget();
        delete item;
    }

    if (steps.unassignedCount == 0 && steps.unpaidInvoices.isEmpty()) {
        // The empty action means no button is made, so the tab passed here has no effect.
        addRow(QStringLiteral("checkmark.circle"), BrandColor::green(), QStringLiteral("You're all caught up."),
               QString(), QString(), AppTab::projects);
        return;
    }
    if (steps.unassignedCount >= 1)
        addRow(QStringLiteral("tray"), BrandColor::blue(), DashboardTexts::unassignedTitle(steps.unassignedCount),
               QStringLiteral("all dates"), QStringLiteral("Organize"), AppTab::projects);
    for (qsizetype i = 0; i < std::min<qsizetype>(kInvoiceRows, steps.unpaidInvoices.size()); ++i)
        addRow(QStringLiteral("doc.text"), BrandColor::amber(), DashboardTexts::invoiceTitle(steps.unpaidInvoices[i]),
               QStringLiteral("all dates"), QStringLiteral("View invoice"), AppTab::invoices);
    // Five unpaid invoices give three rows and more = 2. With three or fewer the difference is
    // zero or negative and no line is added.
    if (const qsizetype more = steps.unpaidInvoices.size() - kInvoiceRows; more >= 1) {
        auto *line = new BrandLabel(DashboardTexts::moreOutstanding(more), BrandFont::small(), BrandColor::hint(), this);
        line->setContentsMargins(0, 0, 0, 0);
        auto *row = new QHBoxLayout;
        // The glyph's 16 px plus the row spacing of 10 px in addRow(), so this line starts level
        // with the titles above it.
        row->addSpacing(26);
        row->addWidget(line, 1);
        m_rows->addLayout(row);
    }
}

void NextStepsRows::addRow(const QString &icon, const QColor &tint, const QString &title, const QString &detail,
                           const QString &action, AppTab target)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *glyph = new SymbolGlyph(icon, 12, BrandLabel::steady(tint), this);
    glyph->setFixedWidth(16);
    row->addWidget(glyph);
    auto *titleText = new OneLineLabel(title, BrandFont::body(), Ink::of(BrandColor::text()), this);
    row->addWidget(titleText, 0);
    if (!detail.isEmpty()) {
        auto *detailText = new BrandLabel(QStringLiteral("\u00B7 ") + detail, BrandFont::small(), BrandColor::hint(), this);
        row->addWidget(detailText);
    }
    // The stretch takes the spare width and pushes the action to the right edge.
    row->addStretch(1);
    if (!action.isEmpty()) {
        row->addSpacing(8);
        QFont font = BrandFont::caption();
        font.setWeight(QFont::DemiBold);
        auto *button = new LinkButton(action, font, tint, this);
        // The target is captured by value because the argument is gone by the time of the click.
        connect(button, &LinkButton::clicked, this, [this, target] { m_tabs.send(target); });
        row->addWidget(button);
    }
    m_rows->addLayout(row);
}
