#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Keeps Tab going through a container as it is read. Qt puts a widget made after its
// window at the end of the window's chain, so a part made later (rows for new figures,
// a graph picked from a menu, a link in a panel just opened) would be reached after
// everything else. The chain inside the container follows each widget, then what its
// layout holds in the layout's order, depth first; what lies freely inside a widget
// (a scroll area's content, a panel over a graph) comes after what its layout holds,
// top to bottom, then left to right.
//
// It is arranged again in the turn after any widget joins the container, once however
// many joined. Only the chain moves: the focus stays where it is, the container's first
// stop keeps its place in the window's chain, and a run with one Tab stop (ArrowStops,
// RadioGroup) keeps it, the others in the run taking their place in case they become it.
class ReadingOrder : public QObject
{
    Q_OBJECT
public:
    explicit ReadingOrder(QWidget *container);

    // `container` and every widget inside it but other windows, as read.
    static QList<QWidget *> of(QWidget *container);
    // Now, rather than in the next turn.
    void arrange();
    int arrangements() const { return m_arrangements; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrangeSoon();

    QWidget *m_container;
    bool m_pending = false;
    int m_arrangements = 0;
};
