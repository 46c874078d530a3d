#pragma once

#include "platform/Appearance.h"

#include <QColor>
#include <QHashFunctions>

class QObject;

// A colour as the time engine hands it out: either a brand token, resolved against
// the light or dark appearance only when it is painted, or a fixed sRGB value.
struct ColorToken
{
    enum class Kind : quint8 { brandHint, fixed };

    Kind kind = Kind::brandHint;
    QRgb rgb = 0; // only for fixed colours

    static constexpr ColorToken hint() { return {}; }
    static constexpr ColorToken fixedColor(QRgb value) { return {Kind::fixed, value}; }

    bool isHint() const { return kind == Kind::brandHint; }
    // The colour to paint with in an appearance, or where `where` draws.
    QColor resolved(Appearance appearance) const;
    QColor in(const QObject *where) const;

    bool operator==(const ColorToken &) const = default;
};

inline size_t qHash(const ColorToken &token, size_t seed = 0)
{
    return qHashMulti(seed, int(token.kind), token.rgb);
}
