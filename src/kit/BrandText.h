#pragma once

#include "kit/BrandLabel.h"

// The wrapped label set up for running text: plain text in one brand font and colour
// token, top-left, taking the width its row offers and as many lines as that needs.
class BrandText : public BrandLabel
{
    Q_OBJECT
public:
    BrandText(const QString &text, const QFont &font, AdaptiveColor ink, QWidget *parent = nullptr);

    void setInk(AdaptiveColor ink) { setColor(std::move(ink)); }
    const AdaptiveColor &ink() const { return color(); }

    // A fixed colour that looks the same in both appearances.
    static AdaptiveColor fixed(const QColor &color) { return steady(color); }
};
