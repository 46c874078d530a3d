/*
 * Draws a screen in each appearance and writes the pictures as PNG files. Callers check folder()
 * first, since save() does not check whether it is empty.
 */
#include "support-ui/Screenshots.h"

#include "shell/MainWindow.h"
#include "shell/Sidebar.h"
#include "style/AppAppearance.h"
#include "support/TestAppearance.h"

#include <QTest>
#include <QWidget>

namespace Screenshots {

QString folder()
{
    return qEnvironmentVariable("HOURLOOM_SCREENSHOTS");
}

void inBothAppearances(const std::function<void(const QString &scheme)> &draw)
{
    for (const bool dark : {false, true}) {
        testAppearance().setForced(dark ? Appearance::dark : Appearance::light);
        draw(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    // An empty value lifts the forcing, so later tests do not stay dark.
    testAppearance().setForced(std::nullopt);
}

QList<QSize> paneSizes()
{
    // The sidebar takes its width from the window, not its height.
    return {{MainWindow::kDefaultWidth - Sidebar::kWidth, MainWindow::kDefaultHeight},
            {MainWindow::kMinimumWidth - Sidebar::kWidth, MainWindow::kMinimumHeight}};
}

void save(QWidget *widget, const QString &name, const QString &scheme)
{
    QTest::qWait(20);
    // For example "board" and "dark" give "board-dark.png". The folder must exist already, as
    // saving does not create it.
    widget->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder(), name, scheme));
}

} // namespace Screenshots
