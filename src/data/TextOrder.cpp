#include "data/TextOrder.h"

#include <algorithm>
#include <numeric>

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

std::vector<qint32> ranks(const QStringList &texts)
{
    std::vector<QList<uint>> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        keys.push_back(text.normalized(QString::NormalizationForm_C).toUcs4());
    std::vector<qint32> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        const QList<uint> &left = keys[size_t(a)];
        const QList<uint> &right = keys[size_t(b)];
        if (left != right)
            return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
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
