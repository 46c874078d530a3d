/*
 * Connects the settings view to a top-level window and keeps three things in step with it: the
 * title, the position and the program's knowledge of whether settings are open. The navigator
 * holds the selected tab; its change signal rewrites the title, and showOn() only sets the
 * selection before presenting. Visibility is reported from the show and hide events, so each way
 * of opening or closing the window passes through the same callback.
 */
#include "shell/SettingsWindow.h"

#include "kit/ScreenFit.h"
#include "kit/SettingsNavigator.h"
#include "kit/TitleAnnouncer.h"

#include "shell/ShellAccessible.h"
#include "style/BrandColor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(std::function<void(bool)> setSettingsOpen, SettingsNavigator &navigator,
                               SettingsView::PageFactory makePage, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_setSettingsOpen(std::move(setSettingsOpen))
    , m_navigator(navigator)
    , m_view(new SettingsView(navigator, std::move(makePage), this))
{
    setObjectName(QStringLiteral("settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the window to the size the view asks for, so it follows a change of page and the user
    // can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view);
    ShellAccessible::install();
    TitleAnnouncer::follow(this);
    const auto retitle = [this](SettingsTab tab) { setWindowTitle(titleFor(tab)); };
    // The signal covers later changes only, so the first title is set by hand.
    retitle(navigator.selection());
    connect(&navigator, &SettingsNavigator::selectionChanged, this, retitle);
}

QString SettingsWindow::titleFor(SettingsTab tab)
{
    return SettingsTabInfo::title(tab) + QStringLiteral(" — Hourloom Settings");
}

void SettingsWindow::present(const QWidget *over)
{
    // An open window stays where the user put it. adjustSize() comes first because centring needs
    // the final size of a window that has not been shown.
    if (!isVisible() && over) {
        adjustSize();
        QRect frame = frameGeometry();
        frame.moveCenter(over->frameGeometry().center());
        move(ScreenFit::placed(frame, ScreenFit::available(over)).topLeft());
    }
    show();
    raise();
    activateWindow();
}

void SettingsWindow::showOn(SettingsTab tab)
{
    // Selected before showing, so the window appears with the right title.
    m_navigator.setSelection(tab);
    present();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_setSettingsOpen(true);
}

void SettingsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Waits one turn of the event loop, so a hide followed at once by a show doesn't report
    // closed. With this as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            m_setSettingsOpen(false);
    });
}

void SettingsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::paintEvent(QPaintEvent *)
{
    // The main window's own backdrop token, so the two windows never show two greys.
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::bg().in(this));
}
