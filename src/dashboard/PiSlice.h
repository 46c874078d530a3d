#pragma once

#include <QObject>
#include <QPainterPath>
#include <QPixmap>

class QWidget;

namespace PiSlice {
// The slice: from the centre along the circle (half the smaller side, less 2 px)
// from 20° to 90°, angles turning from the right toward the bottom.
QPainterPath wedge(const QRectF &rect);
// The 64 px drag image: the slice in amber over a soft shadow.
QPixmap preview(qreal devicePixelRatio);
}

// Makes a widget draggable as a slice of pie while enabled: the drag carries the
// plain text "slice" and shows the slice under the pointer.
class PiSliceDragSource : public QObject
{
    Q_OBJECT
public:
    explicit PiSliceDragSource(QWidget *source);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_source;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_enabled = false;
};
