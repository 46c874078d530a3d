#pragma once

#include <QTimer>
#include <QWidget>

class CoreStatusReader;

// The live status line under the header: symbol and dot in the status colour,
// what is tracked (or why nothing is), an "idle" or "paused" tag, and the running
// session's elapsed time. Only that time changes between status reads, so the
// one-second timer redraws it alone, and only while the strip is on screen.
class TrackingStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TrackingStrip(CoreStatusReader &reader, QWidget *parent = nullptr);

    // What the strip shows, for its readers and tests.
    QString elapsedText() const; // empty when no elapsed time is shown
    QString tagText() const;     // "idle", "paused" or empty
    QString labelText() const;
    bool ticking() const { return m_tick.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void stateChanged();
    void updateTicking();
    QRect elapsedRect() const;

    CoreStatusReader &m_reader;
    QTimer m_tick;
};
