#pragma once

#include "models/InvoiceRow.h"

#include <QAbstractListModel>
#include <QList>
#include <optional>

// The visible invoices as list rows. A row is its position; invoices that share
// a compound key are all listed and all drawn selected.
class InvoicesListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, SelectedRole };

    explicit InvoicesListModel(QObject *parent = nullptr);

    // Resets only when the rows differ.
    void setRows(const QList<InvoiceRow> &rows);
    void setSelectedKey(const std::optional<QString> &key);

    const InvoiceRow &row(int row) const { return m_rows.at(row); }
    // The first row with the key, or -1.
    int rowOfKey(const QString &key) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<InvoiceRow> m_rows;
    std::optional<QString> m_selectedKey;
};
