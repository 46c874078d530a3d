#pragma once

#include <QObject>

class QWidget;

// Tells a screen reader a window's new title as soon as it changes: Qt retitles
// the window silently, and a reader goes on calling it by its first title while
// the window shows another page. The window takes its title as its accessible
// name only while it has no name of its own, so only then is there news.
class TitleAnnouncer : public QObject
{
    Q_OBJECT
public:
    // Follows `window` for its life; the announcer belongs to it.
    static void follow(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TitleAnnouncer(QWidget *window);
};
