#pragma once

#include "style/AdaptiveColor.h"

#include <QAbstractButton>

// A button drawn as its content only: a symbol, a title, or both, in a brand colour
// token while enabled and a faint one while disabled. It shows a focus ring when it
// has the keyboard and answers Space like any button.
class BorderlessButton : public QAbstractButton
{
    Q_OBJECT
public:
    BorderlessButton(const QString &symbol, const QString &title, AdaptiveColor color, QWidget *parent = nullptr);

    void setSymbolSize(int size);
    void setFixedContentWidth(int width);
    void setDisabledLook(AdaptiveColor color, qreal opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    AdaptiveColor m_color;
    AdaptiveColor m_disabledColor;
    qreal m_disabledOpacity = 1.0;
    int m_symbolSize = 14;
    int m_fixedWidth = 0;
};
