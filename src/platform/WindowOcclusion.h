#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWindow;

// Whether the display server says a top-level window is fully covered by other
// windows. Only X11 says so, and only without a compositor (a composited window
// is never reported obscured); everywhere else the window counts as uncovered.
class WindowOcclusion : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit WindowOcclusion(QWindow *window, QObject *parent = nullptr);
    ~WindowOcclusion() override;

    QWindow *window() const { return m_window; }
    bool covered() const { return m_covered; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void changed();

private:
    QPointer<QWindow> m_window;
    bool m_covered = false;
};
