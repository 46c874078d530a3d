/*
 * Opens one frameless, always-on-top prompt per idle-return request and turns its outcome into a
 * call on IdleReturnManager. The view receives a callback for each button, while a window close is
 * caught by the event filter and handled here as a discard. Both routes end in takeWindowAway,
 * which clears m_window, and only then can present open another prompt.
 */
#include "idle/IdleReturnWindowController.h"

#include "idle/IdleReturnManager.h"
#include "idle/IdleReturnPromptView.h"
#include "platform/AppInfo.h"
#include "tracker/CoreStatusReader.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kMinimumHeight = 200;
}


IdleReturnWindowController::IdleReturnWindowController(QObject *parent) : QObject(parent) {}

// The prompt has no parent widget, so a window still open has to be deleted here. With no prompt
// open the pointer is null and the delete does nothing.
IdleReturnWindowController::~IdleReturnWindowController()
{
    // The shared controller outlives the application object, and no widget may be
    // deleted after it.
    if (QCoreApplication::instance())
        delete m_window.data();
}

void IdleReturnWindowController::follow(CoreStatusReader &reader)
{
    connect(&reader, &CoreStatusReader::idleReturnPromptRequested, this, &IdleReturnWindowController::present,
            Qt::UniqueConnection);
}

void IdleReturnWindowController::present(int seconds, const std::optional<QString> &project)
{
    if (m_window)
        return;
    // The view stores these callbacks, so they watch the controller through a guarded pointer: if
    // it is gone, the signal is still written and only the removal is skipped.
    const QPointer<IdleReturnWindowController> self(this);
    auto finishWith = [self](void (*writeSignal)()) {
        return [self, writeSignal] {
            writeSignal();
            if (self)
                self->takeWindowAway();
        };
    };
    auto *view = new IdleReturnPromptView(seconds, project, finishWith(&IdleReturnManager::includeIdleTime),
                                          finishWith(&IdleReturnManager::discardIdleTime));
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    view->setWindowTitle(AppInfo::displayName());
    view->setObjectName(QStringLiteral("idleReturnPrompt"));
    view->resize(IdleReturnPromptView::kWidth, fittingHeight(view));
    // Centring needs the final size, so this follows the resize. On a 1920x1080 area at the
    // origin, a 460x200 prompt lands at (959, 539) - (229, 99) = (730, 440).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        view->move(screen->availableGeometry().center() - view->rect().center());
    view->installEventFilter(this);
    m_window = view;

    // Shown one event-loop turn later, then brought to the front with the focus.
    QTimer::singleShot(0, view, [view] {
        view->show();
        view->raise();
        view->activateWindow();
        view->setFocus();
    });
}

int IdleReturnWindowController::fittingHeight(IdleReturnPromptView *view)
{
    QLayout *layout = view->layout();
    // The view isn't shown yet, so its layout must be brought up to date before it is measured.
    layout->activate();
    const int fitting = layout->hasHeightForWidth() ? layout->totalHeightForWidth(IdleReturnPromptView::kWidth)
                                                    : layout->totalSizeHint().height();
    return fitting <= kMinimumHeight ? kMinimumHeight : fitting;
}

bool IdleReturnWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the prompt also sends events while it is being destroyed, and
    // comparing against the guarded pointer then would cast an object that is no
    // longer a prompt.
    if (event->type() == QEvent::Close && watched == m_window) {
        // Ignoring the event and returning true keep Qt from closing the window itself; hiding and
        // deletion stay with takeWindowAway.
        event->ignore();
        if (!windowShouldClose())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool IdleReturnWindowController::windowShouldClose()
{
    // After a button's answer the claim fails, so a late close writes no second signal.
    if (m_window && m_window->claimAnswer())
        IdleReturnManager::discardIdleTime();
    takeWindowAway();
    return false;
}

void IdleReturnWindowController::takeWindowAway()
{
    IdleReturnPromptView *view = m_window;
    if (!view)
        return;
    // Cleared before the view is hidden, so a nested call returns early. The deletion is deferred
    // because this can run inside the view's own event handling.
    m_window = nullptr;
    view->removeEventFilter(this);
    view->hide();
    view->deleteLater();
}
