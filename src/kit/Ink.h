#pragma once

#include "style/AdaptiveColor.h"

#include <QColor>

class QObject;

// A colour chosen when a widget is built and resolved each time it is painted:
// an adaptive brand colour, or a fixed one, at an opacity.
struct Ink
{
    const AdaptiveColor *adaptive = nullptr;
    QColor fixed;
    qreal opacity = 1.0;

    static Ink of(const AdaptiveColor &color, qreal opacity = 1.0) { return {&color, {}, opacity}; }
    static Ink of(const QColor &color, qreal opacity = 1.0) { return {nullptr, color, opacity}; }

    QColor in(const QObject *where) const
    {
        QColor c = adaptive ? adaptive->in(where) : fixed;
        c.setAlphaF(c.alphaF() * opacity);
        return c;
    }
};
