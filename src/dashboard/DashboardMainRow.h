#pragma once

#include <QWidget>

class QBoxLayout;

// The card and the time-by-project list: side by side (the list 300 px wide) when
// the row is given 900 px or more, else stacked. The choice follows only the width
// the parent gives, never a child's size, so it cannot flip back and forth.
class DashboardMainRow : public QWidget
{
    Q_OBJECT
public:
    DashboardMainRow(QWidget *card, QWidget *list, QWidget *parent = nullptr);

    bool wide() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setWide(bool wide);

    QBoxLayout *m_layout;
    QWidget *m_list;
    bool m_wide = true;
};
