#pragma once

#include <QAbstractButton>
#include <QColor>

// One colour of the client palette: a 26 px disc in a 32 px square, ringed in the
// text colour while selected. Its name is the tooltip and the accessible name.
class ColorSwatchButton : public QAbstractButton
{
    Q_OBJECT
public:
    ColorSwatchButton(const QColor &color, const QString &name, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_selected = false;
};
