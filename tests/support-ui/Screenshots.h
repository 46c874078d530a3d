#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

// The screenshot step of the screen tests: HOURLOOM_SCREENSHOTS names the folder
// the pictures go to; without it the step is skipped.
namespace Screenshots {

QString folder();
// Runs `draw` in the light, then the dark appearance, then follows the desktop again.
void inBothAppearances(const std::function<void(const QString &scheme)> &draw);
// The tab pane at the main window's first size and at its minimum.
QList<QSize> paneSizes();
// Lets queued shows and layouts settle, then writes "<name>-<scheme>.png".
void save(QWidget *widget, const QString &name, const QString &scheme);

} // namespace Screenshots
