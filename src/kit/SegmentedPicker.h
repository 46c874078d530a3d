#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A row of segments of which exactly one is chosen, like a tab strip of values.
// Each segment is a button of its own: reachable by Tab, chosen by Space, named by
// its title for assistive technology.
class SegmentedPicker : public QWidget
{
    Q_OBJECT
public:
    SegmentedPicker(const QStringList &titles, int current, QWidget *parent = nullptr);

    int current() const;
    void setCurrent(int index); // no signal
    QStringList titles() const { return m_titles; }
    // For tests: the segment's button.
    QWidget *segment(int index) const;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_titles;
    QButtonGroup *m_group;
};
