#include "shell/MainWindow.h"

#include "kit/AfterFirstPaint.h"
#include "kit/BrandGradientBar.h"
#include "kit/ScreenFit.h"
#include "shell/AboutDialog.h"
#include "shell/CheckForUpdatesView.h"
#include "shell/MainWindowTitle.h"
#include "style/BrandColor.h"
#include "platform/AppInfo.h"
#include "platform/TimingLog.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace {

// The window's own backdrop, so no edge of it ever shows the desktop style's grey.
class Backdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BrandColor::bg().in(this));
        // The first paint answers the window's first expose: from here it is on screen.
        if (!std::exchange(m_painted, true))
            qCDebug(lcTiming, "window shown %lld", TimingLog::sinceProcessStart());
    }

private:
    bool m_painted = false;
};

}

MainWindow::MainWindow(Updater &updater, QWidget *content, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(mainWindowTitle());

    auto *frame = new Backdrop(this);
    auto *stack = new QVBoxLayout(frame);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new BrandGradientBar(kAccentHeight, frame));
    stack->addWidget(content, 1);
    setCentralWidget(frame);
    buildMenu(updater);
    // The minimum is the content's; the menu bar sits inside the window on top of it.
    setMinimumSize(kMinimumWidth, kMinimumHeight + menuBar()->sizeHint().height());
    m_firstSize = ScreenFit::size(QSize(kDefaultWidth, kDefaultHeight), minimumSize(), ScreenFit::available(this));
    resize(m_firstSize);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || std::exchange(m_placed, true))
        return;
    fitScreen();
    // Its title bar counts once the desktop has framed it, which it has by the first paint.
    AfterFirstPaint::run(this, [this] { fitScreen(); });
}

void MainWindow::fitScreen()
{
    // A size other than the first was given by someone (a size kept from before) and stays.
    if (size() != m_firstSize)
        return ScreenFit::placeInside(this);
    ScreenFit::keepInside(this, minimumSize());
    m_firstSize = size();
}

void MainWindow::buildMenu(Updater &updater)
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("&Hourloom"));
    // F10 opens the menu, as in most desktop programs.
    auto *openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this, [this, menu] { menuBar()->setActiveAction(menu->menuAction()); });
    QAction *about = menu->addAction(QStringLiteral("About Hourloom"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        auto *dialog = new AboutDialog(AppInfo::version(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    // Right after "About", as on every desktop's application menu.
    auto *checkForUpdates = new CheckForUpdatesView(updater, menu);
    menu->addAction(checkForUpdates->action());
    menu->addSeparator();
    QAction *settings = menu->addAction(QStringLiteral("Settings…"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, &MainWindow::settingsRequested);
    menu->addSeparator();
    QAction *quit = menu->addAction(QStringLiteral("Quit Hourloom"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
