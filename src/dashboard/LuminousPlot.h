#pragma once

#include "engine/TimeResults.h"
#include "platform/Appearance.h"

#include <QImage>
#include <QWidget>

// The luminous graph's plot, 240 px tall: hour gridlines, the stacked areas (or
// the single bucket's bar) with glowing ridges, bucket labels, and one click
// target per bucket. It has no timer; the glow is drawn once into an image for
// the current data, size and appearance and reused by every paint.
class LuminousPlot : public QWidget
{
    Q_OBJECT
public:
    explicit LuminousPlot(QWidget *parent = nullptr);

    void setAggregate(const TimeAggregate &aggregate);
    int glowBuilds() const { return m_glowBuilds; }
    // The bucket under an x position, if any.
    std::optional<int> bucketAt(const QPointF &pos) const;

    QSize sizeHint() const override { return {400, 240}; }

Q_SIGNALS:
    void bucketClicked(int bucket);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintGrid(QPainter &painter, qint64 maxVal) const;
    void paintAreas(QPainter &painter, qint64 maxVal);
    void paintSingleBar(QPainter &painter, qint64 maxVal) const;
    void paintLabels(QPainter &painter) const;
    QList<QPolygonF> ridges(qint64 maxVal) const;
    void buildGlow(qint64 maxVal, Appearance appearance);

    TimeAggregate m_aggregate;
    QImage m_glow;
    bool m_glowValid = false;
    Appearance m_glowAppearance = Appearance::light;
    int m_glowBuilds = 0;
};
