#pragma once

#include "engine/TimeResults.h"
#include "kit/AppTab.h"
#include "kit/RoundedPanel.h"

class LinkButton;
class QVBoxLayout;
class TabSwitchBus;

// The "Next steps" card: unassigned sessions and up to three unpaid invoices, each
// with the action that switches to the tab where the work is done, or one
// "all caught up" row when nothing waits.
class NextStepsRows : public RoundedPanel
{
    Q_OBJECT
public:
    NextStepsRows(TabSwitchBus &tabs, QWidget *parent = nullptr);

    void setSteps(const NextSteps &steps);

    static constexpr int kInvoiceRows = 3;

private:
    void fillRows(const NextSteps &steps);
    QList<LinkButton *> actions() const;
    void addRow(const QString &icon, const QColor &tint, const QString &title, const QString &detail,
                const QString &action, AppTab target);

    TabSwitchBus &m_tabs;
    QVBoxLayout *m_rows;
    std::optional<NextSteps> m_shown;
};
