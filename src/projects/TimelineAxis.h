#pragma once

#include <QWidget>

class TimelineModel;

// The month labels above the timeline's rows, drawn for the exposed columns only.
class TimelineAxis : public QWidget
{
    Q_OBJECT
public:
    explicit TimelineAxis(QWidget *parent = nullptr);

    void setModel(const TimelineModel *model);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TimelineModel *m_model = nullptr;
};
