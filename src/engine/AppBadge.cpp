/*
 * Turns an application name into a badge by a fixed sequence: blank names drop out, the rest are
 * normalized, pseudo names drop out, and the key is looked up in a table of known applications. An
 * unknown key gets a code made from its own first characters and the shared fallback colour.
 * "Adobe Photoshop" becomes "photoshop" and finds PS, while "Capture One" is not listed and gets
 * CA.
 */
#include "engine/AppBadge.h"

#include "engine/TextScan.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace AppBadge {

namespace {

struct Row
{
    QLatin1StringView key;
    QLatin1StringView code;
    QRgb color;
};

// Keys must be written as normalizedKey() returns them, in lower case and without "adobe ", or no
// lookup will reach them. Colours carry no alpha byte, as QColor::fromRgb() makes them opaque
// anyway.
constexpr Row kTable[] = {
    {"photoshop"_L1, "PS"_L1, 0x31A8FF},       {"lightroom"_L1, "LR"_L1, 0x8FA76B},
    {"lightroom classic"_L1, "LR"_L1, 0x8FA76B}, {"imagen"_L1, "IM"_L1, 0x7C5CFF},
    {"after effects"_L1, "AE"_L1, 0x9D8DF1},   {"premiere pro"_L1, "PR"_L1, 0xC586E0},
    {"illustrator"_L1, "AI"_L1, 0xF0913A},     {"indesign"_L1, "ID"_L1, 0xE8567E},
    {"audition"_L1, "AU"_L1, 0x4FB6A8},        {"davinci resolve"_L1, "DR"_L1, 0xC0728F},
    {"blender"_L1, "BL"_L1, 0xE08A3C},         {"logic pro"_L1, "LP"_L1, 0x9AA0A8},
    {"final cut pro"_L1, "FC"_L1, 0x5F9FD8},   {"claude"_L1, "CL"_L1, 0xC97B5A},
};

const QHash<QString, Style> &table()
{
    // Built on the first call and shared afterwards; C++ makes this initialization safe between
    // threads.
    static const QHash<QString, Style> built = [] {
        QHash<QString, Style> t;
        for (const Row &row : kTable)
            t.insert(QString(row.key), Style{QString(row.code), QColor::fromRgb(row.color)});
        return t;
    }();
    return built;
}

// Takes the first two letters or digits and skips everything else, so "7-zip" gives "7Z". It
// counts code points, not UTF-16 units, and a key with neither letters nor digits gives an empty
// code, which style() turns into no badge.
QString fallbackCode(const QString &key)
{
    QString code;
    int taken = 0;
    TextScan::forEachCodePoint(key.toUpper(), [&](char32_t cp) {
        if (taken < 2 && TextScan::isLetterOrNumber(cp)) {
            TextScan::appendCodePoint(code, cp);
            ++taken;
        }
    });
    return code;
}

} // namespace

QString normalizedKey(QStringView name)
{
    return TextScan::trimSpacesAndTabs(name).toString().toLower().remove("adobe "_L1);
}

// The comparison is case-sensitive, so the key has to be normalized beforehand.
bool isPseudoKey(QStringView key)
{
    return key == "manual"_L1 || key == "split"_L1 || key == "none"_L1 || key == "unknown"_L1
        || key == "idle"_L1;
}

std::optional<Style> style(const std::optional<QString> &name)
{
    if (!name || TextScan::trimSpacesAndTabs(*name).isEmpty())
        return std::nullopt;
    const QString key = normalizedKey(*name);
    if (isPseudoKey(key))
        return std::nullopt;
    if (const auto it = table().constFind(key); it != table().cend())
        return *it;
    const QString code = fallbackCode(key);
    if (code.isEmpty())
        return std::nullopt;
    return Style{code, QColor::fromRgb(fallbackColor)};
}

size_t qHash(const Style &style, size_t seed)
{
    return qHashMulti(seed, style.code, style.color.rgba());
}

} // namespace AppBadge
