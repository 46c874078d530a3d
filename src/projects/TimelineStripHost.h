#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class ProjectTimelineStrip;
class BoardSnapshotModel;
class SessionLogService;
class QWidget;

// Puts the timeline strip into the board's disclosure while it is open and keeps it in
// step: a new strip at Month on every opening, the board's projects after every refresh, and
// its height limit whenever the board is resized. Its rows arrive from a worker and
// settle only once laid out, so the strip's height is announced whenever it changes.
class TimelineStripHost : public QObject
{
    Q_OBJECT
public:
    // The strips derive on `logs`' workers, or at once without.
    TimelineStripHost(BoardSnapshotModel &data, QWidget *slot, QWidget *board, std::function<int()> maxHeight,
                      SessionLogService *logs = nullptr);

    ProjectTimelineStrip *strip() const;
    // The closing slot keeps its strip until the next opening replaces it.
    void setOpen(bool open);

Q_SIGNALS:
    // The strip's wanted height may differ now: new rows, a new scale, a new limit,
    // a sideways bar that came or went, another font.
    void heightChanged();
    // A new strip, with its own Tab stops, is in the slot.
    void stripMade();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onChanged();

    BoardSnapshotModel &m_data;
    bool m_open = false;
    QWidget *m_slot;
    std::function<int()> m_maxHeight;
    QPointer<ProjectTimelineStrip> m_strip;
    SessionLogService *m_logs;
};
