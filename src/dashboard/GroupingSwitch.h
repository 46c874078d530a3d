#pragma once

#include "engine/TimeResults.h"

#include <QWidget>

class QAbstractButton;
class RadioGroup;

// The card's Apps/Projects switch: two painted segments, the current one filled in
// the text colour, one radio group for the keyboard. `picked` fires for a press on
// either segment and for an arrow key that moves the choice.
class GroupingSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit GroupingSwitch(QWidget *parent = nullptr);

    void setGrouping(TimeGrouping grouping);
    TimeGrouping grouping() const { return m_grouping; }
    QAbstractButton *segment(TimeGrouping grouping) const;

Q_SIGNALS:
    void picked(TimeGrouping grouping);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RadioGroup *m_group;
    QList<QAbstractButton *> m_segments;
    TimeGrouping m_grouping = TimeGrouping::apps;
};
