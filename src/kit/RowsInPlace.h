#pragma once

#include "kit/KeptFocus.h"

#include <QList>
#include <algorithm>

// Fits a list of row widgets to `count` entries without making again the rows that
// stay: new figures neither lay the list out again nor take the keyboard from the row
// that has it. Rows [0, kept) are shown entry i by `update(row, i)`, rows past `count`
// are deleted (one that had the keyboard hands it to the last row left), and the
// missing ones come from `make(i)`, which places them.
namespace RowsInPlace {

template <typename Row, typename Update, typename Make>
void fit(QList<Row *> &rows, qsizetype count, Update update, Make make)
{
    const KeptFocus focus(rows);
    const qsizetype kept = std::min(count, rows.size());
    for (qsizetype i = 0; i < kept; ++i)
        update(rows.at(i), i);
    while (rows.size() > kept)
        delete rows.takeLast();
    for (qsizetype i = kept; i < count; ++i)
        rows.append(make(i));
    focus.handBack(rows);
}

}
