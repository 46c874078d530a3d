#pragma once

#include <QAbstractButton>

// A button with an optional leading symbol, drawn in one of the program's styles:
// - borderless: amber symbol and text, no face (the settings forms' actions);
// - bordered: a neutral rounded face;
// - tinted: an amber-tinted face with amber text (the one or two amber actions);
// - prominent: a solid amber face with dark text (the primary action);
// - link: the tinted face across the full width, text on the leading edge and a
//   chevron on the trailing one.
class SymbolButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Style { Borderless, Bordered, Tinted, Prominent, Link };

    SymbolButton(const QString &text, const QString &symbol, Style style, QWidget *parent = nullptr);

    Style style() const { return m_style; }
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    void setLabel(const QString &text); // text and accessible name together
    // The face's inner margins, horizontal and vertical.
    void setPadding(int horizontal, int vertical);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int symbolSize() const;

    QString m_symbol;
    Style m_style;
    int m_padX;
    int m_padY;
};
