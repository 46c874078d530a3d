#pragma once

#include <QWidget>

#include <functional>

// A horizontal rule across the whole width: a line `thickness` pixels thick (a fraction
// draws a fainter line) at `y` within a strip `height` pixels high, in a colour decided
// each time it is drawn. BrandDivider is the plain one-pixel rule in the border colour.
class Hairline : public QWidget
{
    Q_OBJECT
public:
    struct Shape
    {
        int height = 1;
        qreal y = 0;
        qreal thickness = 1;
    };
    using Color = std::function<QColor(const QWidget *where)>;

    Hairline(Shape shape, Color color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
    Color m_color;
};
