#include "invoicing/InvoicesListModel.h"

#include "kit/PlainText.h"
#include "invoicing/InvoicesTexts.h"

InvoicesListModel::InvoicesListModel(QObject *parent) : QAbstractListModel(parent) {}

void InvoicesListModel::setRecords(const QList<InvoiceRecord> &records)
{
    if (records == m_records)
        return;
    beginResetModel();
    m_records = records;
    endResetModel();
}

void InvoicesListModel::setSelectedKey(const std::optional<QString> &key)
{
    if (key == m_selectedKey)
        return;
    m_selectedKey = key;
    if (!m_records.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_records.size()) - 1), {SelectedRole});
}

int InvoicesListModel::rowOfKey(const QString &key) const
{
    for (int row = 0; row < m_records.size(); ++row) {
        if (m_records.at(row).compoundKey() == key)
            return row;
    }
    return -1;
}

int InvoicesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant InvoicesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return QVariant();
    const InvoiceRecord &rec = m_records.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return InvoicesTexts::number(rec);
    case Qt::AccessibleTextRole:
        return QStringList{InvoicesTexts::number(rec), InvoicesTexts::client(rec), InvoicesTexts::total(rec),
                           InvoicesTexts::badge(rec)}
            .join(QStringLiteral(", "));
    case Qt::ToolTipRole: return PlainText::forAutoText(InvoicesTexts::client(rec));
    case KeyRole: return rec.compoundKey();
    case SelectedRole: return m_selectedKey && *m_selectedKey == rec.compoundKey();
    default: return QVariant();
    }
}
