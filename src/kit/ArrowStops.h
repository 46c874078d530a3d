#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Makes a run of controls (a chart's rows, a panel's rows) one Tab stop with the
// arrow keys inside: Tab reaches the control last focused in the run (the first
// at the start), Up/Down and Left/Right move to the previous or next shown one,
// Home and End to the ends. Each control keeps its own keys otherwise, so Return
// and Space press a button.
class ArrowStops : public QObject
{
    Q_OBJECT
public:
    explicit ArrowStops(QObject *parent = nullptr);

    // Appends `widget` to the run, after the last one in the Tab chain as well.
    void add(QWidget *widget);
    void clear();
    QWidget *stop() const;
    // Makes `widget`, one of the run, the one Tab reaches.
    void setStop(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *neighbour(QWidget *from, int key) const;

    QList<QPointer<QWidget>> m_widgets;
    QPointer<QWidget> m_stop;
};
