#pragma once

#include "data/Period.h"
#include "models/BoardRules.h"
#include "projects/ChipPainter.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QMenu;

// One session as a chip: state dot, name, duration, "billed", a pin for a manual
// assignment and the application's badge. It is dragged as a MultiSession, hands its
// clicks to the board and offers the session actions in its menu; it reads and writes
// nothing itself.
class ProjectSessionChip : public QWidget
{
    Q_OBJECT
public:
    struct Inputs
    {
        SessionSummary summary;
        bool billed = false;
        bool hasSticky = false;
        QList<ProjectRef> assignTargets;
        bool showUnassign = false;
        bool isSelected = false;
        std::optional<QStringList> dragNames; // none: the chip's own name
        qint64 bulkCount = 1;

        bool operator==(const Inputs &) const = default;
    };

    // Callbacks capture names and ids, never widgets: a chip may go with a refresh.
    struct Actions
    {
        std::function<void(const QString &projectId)> onAssign;
        std::function<void()> onUnassign;
        std::function<void()> onResetAuto;
        std::function<void()> onSplit;
        std::function<void()> onMerge;
        std::function<void()> onDelete;
        std::function<void()> onInspect;
        std::function<void(Qt::KeyboardModifiers)> onTap; // empty: clicks do nothing
    };

    ProjectSessionChip(const Inputs &inputs, Actions actions, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    void setInputs(const Inputs &inputs);
    QStringList dragNames() const;

    // The context menu as it would open; none when it has no items. Owned by the caller.
    QMenu *buildMenu(QWidget *parent = nullptr) const;
    // The same menu for a session shown without a chip widget; the actions are copied
    // into it, so a chosen item outlives whatever showed the session.
    static QMenu *menuFor(const Inputs &inputs, const Actions &actions, QWidget *parent);
    // The drag preview: the chip at 0.95 opacity, with a count badge from two names.
    QPixmap dragPreview() const;

    static constexpr int kHeight = 44;
    QSize sizeHint() const override;

    // True while a chip's drag runs; the board keeps every chip alive until it ends.
    static bool dragging();

Q_SIGNALS:
    void dragFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refreshTexts();
    void startDrag();

    Inputs m_inputs;
    Actions m_actions;
    ChipPainter::Look m_look;
    QPoint m_pressPos;
    bool m_pressed = false;
};
