#include "kit/SheetFocusKeeper.h"

#include <QCursor>
#include <QDialog>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

const char *const kKeeperName = "hourloomSheetFocusKeeper";

bool isField(const QWidget *widget)
{
    // A list one picks from is the sheet's field too: the arrow keys work at once.
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget));
        face && face->role() == QAccessible::List)
        return true;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

bool takesTab(const QWidget *widget, const QWidget *sheet)
{
    return widget->window() == sheet && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
           && widget->isVisibleTo(sheet);
}

}

void SheetFocusKeeper::focusFirstField(QDialog *sheet)
{
    if (!sheet)
        return;
    if (QWidget *chosen = sheet->focusWidget(); chosen && isField(chosen))
        return;
    QWidget *fallback = nullptr;
    for (QWidget *w = sheet->nextInFocusChain(); w && w != sheet; w = w->nextInFocusChain()) {
        if (!takesTab(w, sheet))
            continue;
        if (isField(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        const auto *button = qobject_cast<const QPushButton *>(w);
        if (!fallback && button && button->isDefault())
            fallback = w;
    }
    if (fallback)
        fallback->setFocus(Qt::OtherFocusReason);
}

void SheetFocusKeeper::keep(QDialog *sheet)
{
    if (!sheet || sheet->findChild<SheetFocusKeeper *>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly))
        return;
    new SheetFocusKeeper(sheet);
}

SheetFocusKeeper::SheetFocusKeeper(QDialog *sheet) : QObject(sheet), m_sheet(sheet)
{
    setObjectName(QLatin1String(kKeeperName));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &SheetFocusKeeper::focusWindowChanged);
}

// The windows a sheet blocks are the ones it sits on: its owner and the owner's owners.
bool SheetFocusKeeper::blocks(const QWindow *window) const
{
    if (!window)
        return false;
    for (QWidget *owner = m_sheet->parentWidget(); owner; owner = owner->window()->parentWidget()) {
        if (owner->window()->windowHandle() == window)
            return true;
    }
    return false;
}

void SheetFocusKeeper::focusWindowChanged(QWindow *window)
{
    if (!m_sheet->isVisible() || m_sheet->windowModality() == Qt::NonModal)
        return;
    // The platform may activate the blocked window itself, or leave the program with
    // no focus window at all while the window manager focuses it: the pointer, which
    // just clicked, is then over it.
    const bool behind = blocks(window ? window : QGuiApplication::topLevelAt(QCursor::pos()));
    if (behind && !m_pending) {
        m_pending = true;
        // After the platform has finished its own change of focus.
        QTimer::singleShot(0, this, &SheetFocusKeeper::giveBack);
    }
}

void SheetFocusKeeper::giveBack()
{
    m_pending = false;
    if (!m_sheet->isVisible())
        return;
    // A child sheet over this one keeps the keyboard for both.
    for (QDialog *child : m_sheet->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->isWindow())
            return;
    }
    m_sheet->raise();
    m_sheet->activateWindow();
}
