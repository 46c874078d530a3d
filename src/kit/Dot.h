#pragma once

#include <QWidget>

#include <functional>

// A small filled disc, its colour decided each time it is drawn, so that a switch of
// appearance or a new colour needs only a repaint.
class Dot : public QWidget
{
    Q_OBJECT
public:
    using Color = std::function<QColor(const QWidget *where)>;

    Dot(int size, Color color, QWidget *parent = nullptr);

    void setColor(Color color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};
