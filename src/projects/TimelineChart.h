#pragma once

#include <QWidget>

class QPainter;
class TimelineModel;

// The rows of the timeline: gridlines, today line and bars or markers in Month and
// Quarter; the current month's tint and one cell per covered month in Year. It may be
// tens of thousands of pixels wide, so a paint draws only the exposed columns and
// reads positions the model has already worked out.
class TimelineChart : public QWidget
{
    Q_OBJECT
public:
    explicit TimelineChart(QWidget *parent = nullptr);

    // The model outlives the chart's use of it: the strip replaces both together.
    void setModel(const TimelineModel *model);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGuides(QPainter &painter, int first, int last) const;
    void paintRows(QPainter &painter, const QRect &exposed, int first, int last) const;

    const TimelineModel *m_model = nullptr;
};
