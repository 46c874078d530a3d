/*
 * Holds the visible invoices and one selected key, and answers a list view's questions about them.
 * The owner pushes both in through setRows() and setSelectedKey(); selection is a role worked out
 * in data() by comparing keys, not the view's own selection.
 */
#include "invoicing/InvoicesListModel.h"

#include "kit/PlainText.h"
#include "invoicing/InvoicesTexts.h"

InvoicesListModel::InvoicesListModel(QObject *parent) : QAbstractListModel(parent) {}

void InvoicesListModel::setRows(const QList<InvoiceRow> &rows)
{
    // A reset makes the view drop its current row, so an unchanged list must not cause one.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void InvoicesListModel::setSelectedKey(const std::optional<QString> &key)
{
    if (key == m_selectedKey)
        return;
    m_selectedKey = key;
    // Announces the whole range, since the old and the new key may each match several rows. An
    // empty list has no first or last index to name.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
}

int InvoicesListModel::rowOfKey(const QString &key) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).record.compoundKey() == key)
            return row;
    }
    return -1;
}

int InvoicesListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InvoicesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const InvoiceRow &row = m_rows.at(index.row());
    const InvoiceRecord &rec = row.record;
    switch (role) {
    case Qt::DisplayRole: return InvoicesTexts::number(rec);
    case Qt::AccessibleTextRole:
        return QStringList{InvoicesTexts::number(rec), InvoicesTexts::client(rec), InvoicesTexts::total(rec),
                           InvoicesTexts::badge(row)}
            .join(QStringLiteral(", "));
    case Qt::ToolTipRole: return PlainText::forAutoText(InvoicesTexts::client(rec));
    case KeyRole: return rec.compoundKey();
    case SelectedRole: return m_selectedKey && *m_selectedKey == rec.compoundKey();
    default: return QVariant();
    }
}
