#include "kit/SheetPresenter.h"

#include "kit/FocusPlace.h"
#include "kit/ScreenFit.h"
#include "kit/SheetFocusKeeper.h"

#include <QApplication>
#include <QPointer>

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QWindow>

namespace {

// The window a sheet belongs to, while that window has not yet been placed and
// drawn by the window manager; null once it has, or for a sheet of its own.
QWindow *unplacedOwner(const QDialog *sheet)
{
    const QWidget *parent = sheet->parentWidget();
    if (!parent)
        return nullptr;
    QWindow *owner = parent->window()->windowHandle();
    return owner && !owner->isExposed() ? owner : nullptr;
}

// Centres a sheet on the window it belongs to, as far as its screen lets it.
void centreOn(QDialog *sheet, const QRect &owner)
{
    QRect frame = sheet->frameGeometry();
    frame.moveCenter(owner.center());
    sheet->move(frame.topLeft());
    ScreenFit::keepInside(sheet);
}

// Places a sheet again once its window is on screen. Opened earlier, as at launch,
// it was centred on where the window manager had not yet put the window, and may
// have been stacked below the window it blocks.
class PlaceWhenExposed : public QObject
{
public:
    PlaceWhenExposed(QDialog *sheet, QWindow *owner) : QObject(sheet), m_sheet(sheet), m_owner(owner)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_owner->isExposed()) {
            m_owner->removeEventFilter(this);
            if (m_sheet->isVisible()) {
                centreOn(m_sheet, m_owner->frameGeometry());
                m_sheet->raise();
            }
            deleteLater();
        }
        return false;
    }

private:
    QDialog *m_sheet;
    QWindow *m_owner;
};

}

SheetPresenter::SheetPresenter(QObject *parent) : QObject(parent) {}

bool SheetPresenter::present(QDialog *sheet, std::function<void()> onFinished)
{
    if (!sheet || isPresenting())
        return false;
    m_current = sheet;
    QPointer<QWidget> opener = QApplication::focusWidget();
    connect(sheet, &QDialog::finished, this, [this, sheet, opener, onFinished = std::move(onFinished)] {
        if (m_current == sheet)
            m_current = nullptr;
        if (onFinished)
            onFinished();
        returnFocus(opener);
        Q_EMIT finished();
    });
    openOverOwner(sheet);
    return true;
}

void SheetPresenter::presentChild(QDialog *parentSheet, QDialog *child, std::function<void()> onFinished)
{
    if (!parentSheet || !child)
        return;
    child->setParent(parentSheet, child->windowFlags() | Qt::Sheet);
    child->setWindowModality(Qt::WindowModal);
    if (onFinished)
        connect(child, &QDialog::finished, this, [onFinished = std::move(onFinished)] { onFinished(); });
    // A child never outlives the sheet it belongs to.
    connect(parentSheet, &QDialog::finished, child, &QDialog::reject);
    SheetFocusKeeper::keep(child);
    child->open();
    SheetFocusKeeper::focusFirstField(child);
}

void SheetPresenter::openOverOwner(QDialog *sheet)
{
    if (sheet->parentWidget())
        sheet->setWindowModality(Qt::WindowModal);
    // Where the desktop draws a sheet as a window, it is never named after the executable.
    if (sheet->windowTitle().isEmpty())
        sheet->setWindowTitle(QStringLiteral("Hourloom"));
    if (sheet->windowModality() == Qt::WindowModal)
        SheetFocusKeeper::keep(sheet);
    // A sheet whose layout fixes its size has none until the layout runs: centred
    // before that, it hung off the window's lower right.
    if (sheet->layout())
        sheet->layout()->activate();
    sheet->open();
    SheetFocusKeeper::focusFirstField(sheet);
    if (QWindow *owner = unplacedOwner(sheet))
        new PlaceWhenExposed(sheet, owner);
    else if (const QWidget *parent = sheet->parentWidget())
        centreOn(sheet, parent->window()->frameGeometry());
    sheet->raise();
}

// The control that opened a sheet takes the focus back, brought into sight: the
// action may have moved it (a closed project's card) or scrolled its list. A screen
// that placed the focus on the action's result (a new row) keeps it there.
void SheetPresenter::returnFocus(QWidget *opener)
{
    if (!opener || opener->window()->focusWidget() != opener)
        return;
    FocusPlace::give(opener);
}

QDialog *SheetPresenter::dismiss()
{
    QDialog *sheet = m_current;
    if (!sheet)
        return nullptr;
    m_current = nullptr;
    sheet->disconnect(this);
    sheet->close();
    return sheet;
}
