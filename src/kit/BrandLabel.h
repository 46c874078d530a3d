#pragma once

#include "style/AdaptiveColor.h"

#include <QLabel>

// A plain-text label in a brand colour token, resolved each time it is drawn so that
// a switch of appearance needs only a repaint. In one-line mode the text is cut at
// the end to the width the layout gives it; the whole text stays its accessible
// name and tooltip.
class BrandLabel : public QLabel
{
    Q_OBJECT
public:
    BrandLabel(const QString &text, const QFont &font, AdaptiveColor color, QWidget *parent = nullptr);

    // A colour that looks the same in both appearances.
    static AdaptiveColor steady(const QColor &color);

    void setColor(AdaptiveColor color, qreal opacity = 1.0);
    void setOneLine(bool oneLine);
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }
    // What is drawn: the full text, or its cut version in one-line mode.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColor();

    QString m_full;
    AdaptiveColor m_color;
    qreal m_opacity = 1.0;
    bool m_oneLine = false;
};
