#pragma once

#include "data/SaturatingAdd.h"

#include <QHash>
#include <QtGlobal>
#include <vector>

// Seconds per pair of small indices (row, column): a flat table while it stays
// small, a hash beyond that, so that odd logs with thousands of names stay cheap.
class PairSums
{
public:
    PairSums(qsizetype rows, qsizetype columns) : m_columns(columns), m_dense(rows * columns <= kDenseLimit)
    {
        if (m_dense)
            m_table.assign(size_t(rows * columns), 0);
    }

    void add(qint32 row, qint32 column, qint64 seconds)
    {
        if (m_dense)
        {
            qint64 &sum = m_table[size_t(row * m_columns + column)];
            sum = addSaturating(sum, seconds);
        } else {
            qint64 &sum = m_sparse[key(row, column)];
            sum = addSaturating(sum, seconds);
        }
    }

    qint64 at(qint32 row, qint32 column) const
    {
        return m_dense ? m_table[size_t(row * m_columns + column)] : m_sparse.value(key(row, column));
    }

    // Calls f(column, seconds) for every column of the row that holds time.
    template<typename F>
    void forEachInRow(qint32 row, qsizetype columns, F &&f) const
    {
        for (qint32 c = 0; c < columns; ++c)
            if (const qint64 s = at(row, c); s != 0)
                f(c, s);
    }

private:
    static constexpr qsizetype kDenseLimit = 1 << 18;
    static quint64 key(qint32 row, qint32 column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    qsizetype m_columns;
    bool m_dense;
    std::vector<qint64> m_table;
    QHash<quint64, qint64> m_sparse;
};
