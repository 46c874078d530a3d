/*
 * Shows one session as a chip of fixed height that can be tapped, dragged or asked for a context
 * menu. setInputs turns the data into a cached look, which painting and the drag preview read. The
 * mouse handlers share m_pressed and m_pressPos to tell a click from a drag, and startDrag runs
 * the drag to its end before it emits dragFinished. The menu is built on demand by a static
 * function that needs only inputs and actions, not a chip.
 */
#include "projects/ProjectSessionChip.h"

#include "kit/AccessibleRole.h"
#include "kit/MenuTypeAhead.h"
#include "kit/OneLineLabel.h"
#include "kit/PopupLook.h"
#include "kit/SymbolIcon.h"
#include "models/MultiSession.h"
#include "projects/ChipPainter.h"
#include "projects/ProjectsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
// Shared by all chips instead of kept in one, because the dragged chip may be deleted before the
// drag ends.
bool s_dragging = false;

QIcon menuIcon(const QString &symbol, const QWidget *where)
{
    return SymbolIcon::icon(symbol, BrandColor::muted().in(where));
}
} // namespace

ProjectSessionChip::ProjectSessionChip(const Inputs &inputs, Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    // A session in a project's list, not an anonymous filler.
    AccessibleRole::set(this, QAccessible::ListItem);
    // Focus by Tab and by click; without it keyPressEvent would not be reached.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setInputs(inputs);
}

bool ProjectSessionChip::dragging()
{
    return s_dragging;
}

void ProjectSessionChip::setInputs(const Inputs &inputs)
{
    // An empty duration marks a look not computed yet. Without that test, a first call with inputs
    // equal to the default ones would return before any look or accessible name was set.
    if (inputs == m_inputs && !m_look.duration.isEmpty())
        return;
    // Has to be worked out before m_inputs is overwritten, or the summary would be compared with
    // itself.
    const bool sameSummary = inputs.summary == m_inputs.summary && !m_look.duration.isEmpty();
    m_inputs = inputs;
    if (!sameSummary)
        refreshTexts();
    // Computed once per change, never while painting.
    m_look = ChipPainter::Look::of(m_inputs.summary, m_inputs.billed, m_inputs.hasSticky, m_inputs.isSelected);
    // The tooltip is shown only where a tap does something.
    setToolTip(m_actions.onTap ? ProjectsTexts::chipToolTip(m_inputs.isSelected, m_inputs.bulkCount) : QString());
    update();
}

void ProjectSessionChip::refreshTexts()
{
    setAccessibleName(ProjectsTexts::chipAccessibleName(m_inputs.summary.name, m_inputs.summary.seconds));
}

QStringList ProjectSessionChip::dragNames() const
{
    // Without an explicit list the chip drags just its own session.
    return m_inputs.dragNames.value_or(QStringList{m_inputs.summary.name});
}

QSize ProjectSessionChip::sizeHint() const
{
    return {240, kHeight};
}

void ProjectSessionChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ChipPainter::Look look = m_look;
    // Focus goes into a copy at paint time, so the cached look needs no update when focus moves,
    // and the drag preview is drawn from a look without it.
    look.focused = hasFocus();
    ChipPainter::paint(p, rect(), look, this);
}

QPixmap ProjectSessionChip::dragPreview() const
{
    return ChipPainter::dragPreview(m_look, size(), dragNames().size(), devicePixelRatioF(), this);
}

void ProjectSessionChip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void ProjectSessionChip::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is horizontal plus vertical travel: with a start distance of 10, moving 6 right
    // and 4 down begins a drag, while 5 and 4 does not.
    if (m_pressed && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag, which takes over the mouse, so that neither a later move nor a
        // release is still counted as part of this press.
        m_pressed = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ProjectSessionChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press on this chip and a release inside it; sliding off before letting
    // go cancels it. Read before m_pressed is cleared.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && m_actions.onTap) {
        const auto onTap = m_actions.onTap; // the chip may be rebuilt by what the tap changes
        onTap(event->modifiers());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ProjectSessionChip::keyPressEvent(QKeyEvent *event)
{
    // Without onTap the key goes on to QWidget, which leaves it unaccepted so that the parent can
    // handle it.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && m_actions.onTap) {
        // Copied for the same reason as in mouseReleaseEvent, and the chip is not touched after
        // the call.
        const auto onTap = m_actions.onTap;
        onTap(event->modifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProjectSessionChip::startDrag()
{
    // The drag's owner is the window, which outlives any chip a refresh replaces.
    auto *drag = new QDrag(window());
    drag->setMimeData(MultiSession::mimeData(dragNames()));
    const QPixmap preview = dragPreview();
    drag->setPixmap(preview);
    // previewLift depends on the number of names, so it must get the same count as the preview for
    // the hot spot to fit the pixmap.
    drag->setHotSpot(m_pressPos + QPoint(0, ChipPainter::previewLift(dragNames().size())));
    // exec handles events until the drop or the cancel, and a refresh in that time can delete this
    // chip. After it, members may be reached only through this pointer.
    QPointer<ProjectSessionChip> self(this);
    s_dragging = true;
    drag->exec(Qt::MoveAction);
    s_dragging = false;
    drag->deleteLater();
    if (self)
        Q_EMIT self->dragFinished();
}

void ProjectSessionChip::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildMenu(this);
    if (!menu)
        return;
    // popup returns at once, so the menu has to delete itself when it closes; otherwise each right
    // click would leave one behind until the chip goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *ProjectSessionChip::buildMenu(QWidget *parent) const
{
    return menuFor(m_inputs, m_actions, parent);
}

QMenu *ProjectSessionChip::menuFor(const Inputs &inputs, const Actions &actions, QWidget *parent)
{
    // A count of 0 or 1 gets the full menu of a single session. From 2 on the menu offers only
    // assignment, so without targets there is nothing to show and the result is null, which
    // callers must check.
    const bool bulk = inputs.bulkCount >= 2;
    if (bulk && inputs.assignTargets.isEmpty())
        return nullptr;
    auto *menu = new QMenu(parent);
    const auto addTargets = [&](QMenu *into) {
        MenuTypeAhead::attach(into);
        for (const ProjectRef &target : inputs.assignTargets) {
            // A project's name is the user's text: one line, and "&" is no shortcut mark.
            QAction *item = into->addAction(
                OneLineLabel::flattened(BoardRules::displayName(target.name)).replace(u'&', u"&&"_s));
            // The id and the actions are copied into the handler, because the references passed in
            // may be gone by the time an item is chosen.
            const QString id = target.id;
            QObject::connect(item, &QAction::triggered, menu, [actions, id] {
                if (actions.onAssign)
                    actions.onAssign(id);
            });
        }
    };
    // Ties an item to its callback, copied for the same reason. An unset callback leaves the item
    // visible but without effect.
    const auto call = [menu](QAction *item, const std::function<void()> &fn) {
        QObject::connect(item, &QAction::triggered, menu, [fn] {
            if (fn)
                fn();
        });
    };
    if (bulk) {
        QMenu *sub = menu->addMenu(menuIcon(u"folder"_s, menu), ProjectsTexts::bulkAssignTitle(inputs.bulkCount));
        addTargets(sub);
        return menu;
    }
    call(menu->addAction(menuIcon(u"info.circle"_s, menu), u"Inspect\u2026"_s), actions.onInspect);
    menu->addSeparator();
    if (!inputs.assignTargets.isEmpty()) {
        // showUnassign means the session already sits in a project, so the wording changes from
        // assigning to moving.
        QMenu *sub = menu->addMenu(menuIcon(u"folder"_s, menu),
                                   inputs.showUnassign ? u"Move to project"_s : u"Assign to project"_s);
        addTargets(sub);
    }
    if (inputs.showUnassign)
        call(menu->addAction(menuIcon(u"tray.and.arrow.up"_s, menu), u"Move to Unassigned"_s), actions.onUnassign);
    if (inputs.hasSticky) {
        menu->addSeparator();
        call(menu->addAction(menuIcon(u"wand.and.stars"_s, menu), u"Reset to automatic"_s), actions.onResetAuto);
    }
    menu->addSeparator();
    call(menu->addAction(menuIcon(u"rectangle.split.2x1"_s, menu), u"Split session\u2026"_s), actions.onSplit);
    call(menu->addAction(menuIcon(u"arrow.triangle.merge"_s, menu), u"Merge into\u2026"_s), actions.onMerge);
    const QString deleteText = u"Delete session\u2026"_s;
    QAction *remove = menu->addAction(SymbolIcon::icon(u"trash"_s, BrandColor::red()), deleteText);
    PopupLook::markDestructive(remove);
    call(remove, actions.onDelete);
    return menu;
}
