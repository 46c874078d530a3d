#pragma once

#include "style/AdaptiveColor.h"

#include <QWidget>

// One line of plain text that shrinks its font, down to a given share of its size,
// when the width it gets is too small; past that share the text is cut at the end.
class FitLabel : public QWidget
{
    Q_OBJECT
public:
    FitLabel(const QFont &font, AdaptiveColor color, qreal minimumScale, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColor(AdaptiveColor color);
    // The font size the current width allows, as a share of the full size.
    qreal scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QFont m_font;
    AdaptiveColor m_color;
    qreal m_minimumScale;
};
