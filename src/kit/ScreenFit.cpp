#include "kit/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ScreenFit {

QSize size(QSize wanted, QSize minimum, const QRect &available)
{
    if (available.isEmpty())
        return wanted;
    return wanted.boundedTo(available.size()).expandedTo(minimum);
}

QRect placed(QRect frame, const QRect &available)
{
    if (available.isEmpty())
        return frame;
    // Right and bottom first, so that a frame larger than the area keeps its top left,
    // where the title bar and the window's close are, in sight.
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    return frame;
}

QRect available(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepInside(QWidget *window, QSize minimum)
{
    const QRect area = available(window);
    // The decoration is known once the desktop has framed the window; before, it is none.
    const QSize decoration = window->frameGeometry().size() - window->size();
    const QSize fitted = size(window->size(), minimum, area.adjusted(0, 0, -decoration.width(), -decoration.height()));
    if (fitted != window->size()) {
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(fitted);
        else
            window->resize(fitted);
    }
    placeInside(window);
}

void placeInside(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = placed(frame, available(window));
    if (inside.topLeft() != frame.topLeft())
        window->move(inside.topLeft());
}

} // namespace ScreenFit
