/*
 * Turns a program name into a short badge code with a colour, or into nothing. The name is reduced
 * to a key, checked against the pseudo names, looked up in the fixed table, and failing that given
 * a grey badge coded from its own letters and digits. Text is walked as UTF-32 code points, so a
 * surrogate pair is never cut in half. The table is built on first use and not changed afterwards.
 */
#include "data/AppBadge.h"

#include <QChar>

namespace {

// A tab is a control character, not a space separator, so it needs its own test; line breaks fail
// both tests and stay.
bool isTrimmed(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

// Code points, so that a letter outside the Basic Multilingual Plane stays whole.
std::u32string codePoints(const QString &text)
{
    return text.toStdU32String();
}

QString fromCodePoints(const std::u32string &points, size_t from, size_t to)
{
    return QString::fromStdU32String(points.substr(from, to - from));
}

}

const QHash<QString, AppBadge::Style> &AppBadge::table()
{
    static const QHash<QString, Style> rows = [] {
        const auto c = [](QRgb rgb) { return QColor(rgb); };
        return QHash<QString, Style>{
            {QStringLiteral("photoshop"), {QStringLiteral("PS"), c(0x31A8FF)}},
            {QStringLiteral("lightroom"), {QStringLiteral("LR"), c(0x8FA76B)}},
            {QStringLiteral("lightroom classic"), {QStringLiteral("LR"), c(0x8FA76B)}},
            {QStringLiteral("imagen"), {QStringLiteral("IM"), c(0x7C5CFF)}},
            {QStringLiteral("after effects"), {QStringLiteral("AE"), c(0x9D8DF1)}},
            {QStringLiteral("premiere pro"), {QStringLiteral("PR"), c(0xC586E0)}},
            {QStringLiteral("illustrator"), {QStringLiteral("AI"), c(0xF0913A)}},
            {QStringLiteral("indesign"), {QStringLiteral("ID"), c(0xE8567E)}},
            {QStringLiteral("audition"), {QStringLiteral("AU"), c(0x4FB6A8)}},
            {QStringLiteral("davinci resolve"), {QStringLiteral("DR"), c(0xC0728F)}},
            {QStringLiteral("blender"), {QStringLiteral("BL"), c(0xE08A3C)}},
            {QStringLiteral("logic pro"), {QStringLiteral("LP"), c(0x9AA0A8)}},
            {QStringLiteral("final cut pro"), {QStringLiteral("FC"), c(0x5F9FD8)}},
            {QStringLiteral("claude"), {QStringLiteral("CL"), c(0xC97B5A)}},
        };
    }();
    return rows;
}

QColor AppBadge::fallbackColor()
{
    return QColor(0x6B6B73);
}

QString AppBadge::normalised(const QString &name)
{
    const std::u32string points = codePoints(name);
    size_t from = 0;
    size_t to = points.size();
    while (from < to && isTrimmed(points[from]))
        ++from;
    while (to > from && isTrimmed(points[to - 1]))
        --to;
    // Lower-casing must come first because the removal is case-sensitive: "\tAdobe Photoshop " is
    // trimmed, becomes "adobe photoshop" and ends as "photoshop". A bare "Adobe" has no space
    // after it to match and stays "adobe".
    return fromCodePoints(points, from, to).toLower().remove(QStringLiteral("adobe "));
}

bool AppBadge::isPseudoApplication(const QString &key)
{
    static const QString names[] = {QStringLiteral("manual"), QStringLiteral("split"), QStringLiteral("none"),
                                    QStringLiteral("unknown"), QStringLiteral("idle")};
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

QString AppBadge::fallbackCode(const QString &key)
{
    QString code;
    int kept = 0;
    for (const char32_t c : codePoints(key.toUpper())) {
        if (!QChar::isLetterOrNumber(c))
            continue;
        // Counting uses kept, not the length of code, since one code point may take two QChars.
        // "7-zip" gives "7Z", "c++" just "C", and punctuation alone an empty code.
        code += QString::fromUcs4(&c, 1);
        if (++kept == 2)
            break;
    }
    return code;
}

std::optional<AppBadge::Style> AppBadge::style(const QString &name)
{
    if (name.isNull())
        return std::nullopt;
    const QString key = normalised(name);
    // Pseudo names must be stopped here, or "idle" would reach the fallback and get the code "ID",
    // the same as InDesign.
    if (key.isEmpty() || isPseudoApplication(key))
        return std::nullopt;
    if (const auto row = table().constFind(key); row != table().constEnd())
        return *row;
    const QString code = fallbackCode(key);
    if (code.isEmpty())
        return std::nullopt;
    return Style{code, fallbackColor()};
}

size_t qHash(const AppBadge::Style &style, size_t seed) noexcept
{
    // QColor compares finer channel values than the 8 bits rgba() keeps, so equal styles still
    // hash alike and near-identical colours merely collide.
    return qHashMulti(seed, style.code, style.color.rgba());
}
