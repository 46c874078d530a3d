/*
 * Compares texts by the code points of their composed form and falls back on the raw code points
 * when the composed forms match. One path compares two strings directly and serves the in-place
 * sort. The other first builds a key for each text in a shared buffer, sorts list indexes by those
 * keys and turns the result into ranks. Both paths must agree on order, so a change to the
 * comparison in one belongs in the other too.
 */
#include "data/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace TextOrder {

bool less(const QString &a, const QString &b)
{
    // Composing first makes "e" plus a combining acute equal to the single character "é", so the
    // two spellings sort together.
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    if (left != right)
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    // Canonically equal texts still need one stable order between them.
    return a.toUcs4() < b.toUcs4();
}

namespace {

// The composed texts as UTF-16 whose units compare in code point order, one after
// another in one buffer: surrogates, which sort below U+E000 as units, are moved
// above U+FFFF's place. Invalid units read as U+FFFD, as in toUcs4().
class OrderKeys
{
public:
    explicit OrderKeys(const QStringList &texts)
    {
        // One end offset per text is enough, since each key starts where the one before it ends.
        m_ends.reserve(size_t(texts.size()));
        for (const QString &text : texts) {
            append(text.normalized(QString::NormalizationForm_C));
            m_ends.push_back(m_units.size());
        }
    }

    std::u16string_view at(size_t i) const
    {
        const size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::u16string_view(m_units.data() + begin, m_ends[i] - begin);
    }

private:
    void append(const QString &composed)
    {
        const auto *units = reinterpret_cast<const char16_t *>(composed.constData());
        const qsizetype size = composed.size();
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t u = units[i];
            if (u < 0xD800) {
                m_units.push_back(u);
            } else if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                // A pair moves up to 0xF800…0xFFFF, so U+10000 becomes F800 FC00 and sorts after
                // U+FFFF, which the last branch turns into F7FF.
                m_units.push_back(char16_t(u + 0x2000));
                m_units.push_back(char16_t(units[++i] + 0x2000));
            } else {
                // Moving U+E000…U+FFFF down by 0x800 fills the gap the surrogates left, so no two
                // valid code points share a key.
                m_units.push_back(char16_t((QChar::isSurrogate(u) ? 0xFFFD : u) - 0x800));
            }
        }
    }

    std::vector<char16_t> m_units;
    std::vector<size_t> m_ends;
};

} // namespace

std::vector<qint32> ranks(const QStringList &texts)
{
    const OrderKeys keys(texts);
    std::vector<qint32> order(size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        const int c = keys.at(size_t(a)).compare(keys.at(size_t(b)));
        if (c != 0)
            return c < 0;
        // Raw texts are compared only on equal keys, which keeps the costly conversion out of most
        // comparisons; the index then settles exact duplicates, as std::sort is not stable.
        const QList<uint> left = texts[a].toUcs4();
        const QList<uint> right = texts[b].toUcs4();
        return left != right ? left < right : a < b;
    });
    // Inverts the permutation: for "c", "a", "b" the order is 1, 2, 0 and the ranks are 2, 0, 1.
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
