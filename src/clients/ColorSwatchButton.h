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

    // Chosen or not: the swatch is a radio button of the palette.
    void setSelected(bool selected) { setChecked(selected); }
    bool isSelected() const { return isChecked(); }
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
