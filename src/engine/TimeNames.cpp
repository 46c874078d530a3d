/*
 * Derives the texts and colours that tell apps and projects apart on screen. A written app name
 * becomes a grouping key, a key becomes a display name and a colour, and an entity's name becomes
 * short initials. Characters are taken as whole code points, so that a surrogate pair is not cut
 * in half.
 */
#include "data/AppBadge.h"
#include "engine/TextScan.h"
#include "engine/TimeAggregator.h"

using namespace Qt::StringLiterals;

namespace TimeAggregator {

// An absent app, a name that normalises to nothing and a pseudo application all share the Other
// key.
QString Context::appKey(const std::optional<QString> &app)
{
    if (!app)
        return otherAppKey;
    const QString key = AppBadge::normalised(*app);
    return key.isEmpty() || AppBadge::isPseudoApplication(key) ? otherAppKey : key;
}

// Raises the first character of each word, so the key "text editor" reads "Text Editor". Repeated
// spaces shrink to one.
QString Context::appDisplayForKey(const QString &key)
{
    if (key == otherAppKey)
        return u"Other"_s;
    QStringList words;
    for (const QStringView piece : QStringView(key).split(u' ', Qt::SkipEmptyParts)) {
        const QString head = TextScan::firstCodePoint(piece);
        words.append(head.toUpper() + piece.sliced(head.size()).toString());
    }
    return words.join(u' ');
}

ColorToken Context::appColor(const QString &key, const QString &display)
{
    if (key == otherAppKey)
        return ColorToken::hint();
    const auto style = AppBadge::style(display);
    return style ? ColorToken::fixedColor(style->color.rgb()) : ColorToken::hint();
}

// Takes the first characters of the first two words, or the first two of a single word: "web-2
// tools" gives "W2" and "atlas" gives "AT". A name without letters or numbers gets two middle
// dots.
QString Context::rawInitials(const QString &name)
{
    QList<QString> words;
    QString current;
    QString alnum;
    TextScan::forEachCodePoint(name, [&](char32_t cp) {
        if (TextScan::isLetterOrNumber(cp)) {
            TextScan::appendCodePoint(current, cp);
            TextScan::appendCodePoint(alnum, cp);
        } else if (!current.isEmpty()) {
            words.append(std::exchange(current, QString()));
        }
    });
    if (!current.isEmpty())
        words.append(current);

    using TextScan::firstCodePoint;
    if (words.size() >= 2)
        return (firstCodePoint(words[0]) + firstCodePoint(words[1])).toUpper();
    if (alnum.isEmpty())
        return QStringLiteral(u"\u00B7\u00B7");
    const QString first = firstCodePoint(alnum);
    return (first + firstCodePoint(QStringView(alnum).sliced(first.size()))).toUpper();
}

// Counts by the initials as they came in: three entities with "AB" become "AB", "A2" and "A3". The
// list must be in display order, so that the topmost one keeps its letters.
void Context::dedupeInitials(QList<TimeEntity> &sortedEntities)
{
    QHash<QString, int> seen;
    for (TimeEntity &entity : sortedEntities) {
        const int n = seen[entity.initials]++;
        if (n == 0)
            continue;
        entity.initials = TextScan::firstCodePoint(entity.initials) + QString::number(n + 1);
    }
}

} // namespace TimeAggregator
