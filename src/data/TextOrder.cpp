#include "data/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace TextOrder {

bool less(const QString &a, const QString &b)
{
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    if (left != right)
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    // Canonically equal texts still need one stable order between them.
    return a.toUcs4() < b.toUcs4();
}

namespace {

// The composed text as UTF-16 whose units compare in code point order: surrogates,
// which sort below U+E000 as units, are moved above U+FFFF's place. Invalid units
// read as U+FFFD, as in toUcs4().
std::u16string orderKey(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    std::u16string key;
    key.reserve(size_t(composed.size()));
    const auto *units = reinterpret_cast<const char16_t *>(composed.constData());
    const qsizetype size = composed.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0xD800) {
            key.push_back(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            key.push_back(char16_t(u + 0x2000));
            key.push_back(char16_t(units[++i] + 0x2000));
        } else {
            key.push_back(char16_t((QChar::isSurrogate(u) ? 0xFFFD : u) - 0x800));
        }
    }
    return key;
}

} // namespace

std::vector<qint32> ranks(const QStringList &texts)
{
    std::vector<std::u16string> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        keys.push_back(orderKey(text));
    std::vector<qint32> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        if (c != 0)
            return c < 0;
        return texts[a].toUcs4() < texts[b].toUcs4();
    });
    std::vector<qint32> rank(order.size());
    for (size_t r = 0; r < order.size(); ++r)
        rank[size_t(order[r])] = qint32(r);
    return rank;
}

void sort(QStringList &texts)
{
    std::sort(texts.begin(), texts.end(), less);
}

} // namespace TextOrder
