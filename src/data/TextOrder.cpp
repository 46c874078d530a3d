#include "data/TextOrder.h"

#include <algorithm>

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

void sort(QStringList &texts)
{
    std::sort(texts.begin(), texts.end(), less);
}

} // namespace TextOrder
