#pragma once

#include "models/SplitModel.h"

#include <QList>
#include <QWidget>
#include <optional>

// The proportional bar of a split: one cell per piece, as wide as its share of the
// total, and a handle on each boundary. Dragging a handle moves time between the
// two pieces beside it in whole snap steps, never leaving either below the minimum;
// every move is computed afresh from the lengths recorded when the drag began.
class SegmentBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit SegmentBar(QWidget *parent = nullptr);

    // The lengths after moving `translation` px on boundary `divider`, from the
    // lengths `recorded` at the start of the drag; `recorded` itself when the drag
    // cannot apply.
    static QList<qint64> applyDrag(const QList<qint64> &recorded, int divider, qreal translation, qreal pxPerSec,
                                   qint64 minSeconds = split::kMinSeconds, qint64 snapSeconds = split::kSnapSeconds);
    // "(source)" for an unnamed first piece, "Segment N" for the others.
    static QString label(const split::Segment &segment, int index);

    void setSegments(const QList<split::Segment> &segments, qint64 totalSeconds);
    const QList<split::Segment> &segments() const { return m_segments; }

    qreal pxPerSecond() const;
    // The x of boundary k (the right edge of piece k).
    qreal boundaryX(int divider) const;
    // The handle under `pos`: the nearest whose grown hit area holds it.
    std::optional<int> handleAt(const QPointF &pos) const;
    std::optional<int> hoveredHandle() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A drag produced new lengths (the bar already shows them).
    void lengthsDragged(const QList<qint64> &lengths);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setHovered(std::optional<int> handle);
    void endDrag();
    void paintCells(QPainter &p) const;
    void paintHandle(QPainter &p, int divider) const;

    QList<split::Segment> m_segments;
    qint64 m_total = 0;
    std::optional<QList<qint64>> m_dragStart;
    std::optional<int> m_dragDivider;
    qreal m_pressX = 0;
    std::optional<int> m_hovered;
};
