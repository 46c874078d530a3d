#pragma once

#include "style/AdaptiveColor.h"

#include <QLabel>
#include <variant>

// A plain-text label in a brand colour that is resolved each time it paints, so a
// switch of appearance (or a subtree drawn in the other scheme) needs only a repaint.
// Text that comes from data is never read as markup.
class BrandLabel : public QLabel
{
    Q_OBJECT
public:
    using Color = std::variant<AdaptiveColor, QColor>;

    BrandLabel(const QString &text, const QFont &font, Color color, QWidget *parent = nullptr);

    void setColor(Color color, qreal opacity = 1.0);
    // One line cut at the tail when it does not fit (wrapping labels ignore it).
    void setElided(bool elided);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor resolved() const;

    Color m_color;
    qreal m_opacity = 1.0;
    bool m_elided = false;
};
