#include "shell/MainWindow.h"

#include "kit/BrandGradientBar.h"
#include "shell/CheckForUpdatesView.h"
#include "shell/MainWindowTitle.h"
#include "style/BrandColor.h"
#include "platform/AppInfo.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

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
    }
};

}

MainWindow::MainWindow(Updater &updater, QWidget *content, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(mainWindowTitle());
    resize(kDefaultWidth, kDefaultHeight);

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
}

void MainWindow::buildMenu(Updater &updater)
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("Hourloom"));
    QAction *about = menu->addAction(QStringLiteral("About Hourloom"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("About Hourloom"), QStringLiteral("Hourloom %1").arg(AppInfo::version()));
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
