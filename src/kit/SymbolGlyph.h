#pragma once

#include "style/AdaptiveColor.h"

#include <QWidget>

// One symbol of SymbolIcon, drawn in a brand colour token resolved at paint time,
// centred in a square box of `size` logical pixels.
class SymbolGlyph : public QWidget
{
    Q_OBJECT
public:
    SymbolGlyph(const QString &symbol, int size, AdaptiveColor color, QWidget *parent = nullptr);

    void setSymbol(const QString &symbol, AdaptiveColor color);
    QString symbol() const { return m_symbol; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    AdaptiveColor m_color;
    qreal m_opacity = 1.0;
};
