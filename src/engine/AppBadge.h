#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The small coloured code that stands for a creative application. Pseudo names
// (manual entries, split parts, idle time) have none.
namespace AppBadge {

struct Style
{
    QString code;
    QColor color;

    bool operator==(const Style &) const = default;
};

inline constexpr QRgb fallbackColor = 0x6B6B73;

// Ends trimmed of Unicode space separators and tabs (line breaks stay), lower-cased,
// every "adobe " removed. Shared with the time engine's app keys.
QString normalizedKey(QStringView name);
// The five names that are no application: "manual", "split", "none", "unknown", "idle".
bool isPseudoKey(QStringView key);

std::optional<Style> style(const std::optional<QString> &name);

// Beside the type, so that lookup finds it wherever a hash of styles is instantiated.
size_t qHash(const Style &style, size_t seed = 0);

} // namespace AppBadge
