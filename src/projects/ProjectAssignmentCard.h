#pragma once

#include "data/PlannedProject.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class OneLineLabel;
class QLabel;
class QMenu;
class TextButton;

// One planned project on the board: name, invoiced badge, client, sessions and the
// effective rate, tracked total, progress against the hour estimate, and a footer that
// invites drops or assigns the inbox selection. It reads and keeps nothing itself.
class ProjectAssignmentCard : public QWidget
{
    Q_OBJECT
public:
    struct Inputs
    {
        PlannedProject project;
        qint64 sessionCount = 0;
        qint64 trackedSeconds = 0;
        double billed = 0;
        std::optional<QColor> clientColor;
        bool isDropTarget = false;
        bool canInvoice = false;
        qint64 selectedCount = 0;

        bool operator==(const Inputs &) const = default;
    };

    struct Actions
    {
        std::function<void()> onInspect;
        std::function<void()> onEdit;
        std::function<void()> onGenerateInvoice;
        std::function<void()> onAssignHere;
    };

    ProjectAssignmentCard(const Inputs &inputs, Actions actions, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    void setInputs(const Inputs &inputs);
    // The context menu as it would open. Owned by the caller.
    QMenu *buildMenu(QWidget *parent = nullptr) const;

    // For tests and screen readers: the texts as drawn.
    QString secondaryLine() const;
    QString totalText() const;
    QString progressText() const;
    QString remainingText() const;
    bool remainingOver() const;
    double barFraction() const;
    TextButton *assignButton() const { return m_assign; }
    TextButton *inspectLink() const { return m_inspectLink; }
    TextButton *nameButton() const { return m_name; }
    QString footerHint() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void apply();

    Inputs m_inputs;
    Actions m_actions;
    TextButton *m_name;
    QLabel *m_invoiced;
    OneLineLabel *m_secondary;
    OneLineLabel *m_total;
    class EstimateRowView *m_estimate;
    OneLineLabel *m_hint;
    TextButton *m_inspectLink;
    TextButton *m_assign;
    bool m_applied = false;
};
