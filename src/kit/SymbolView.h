#pragma once

#include "style/AdaptiveColor.h"

#include <QWidget>

// One symbol at a fixed size, in a colour token resolved when painted, centred
// in a box that may be wider than the symbol.
class SymbolView : public QWidget
{
    Q_OBJECT
public:
    SymbolView(const QString &symbol, int size, AdaptiveColor ink, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol, AdaptiveColor ink);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_size;
    AdaptiveColor m_ink;
};
