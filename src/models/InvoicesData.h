#pragma once

#include "data/InvoiceRecord.h"
#include "models/InvoiceRow.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

// The Invoices tab's model: the ledger without the invoices cleared from the list,
// newest first, with the chosen filter and the selected invoice. It reads the
// ledger and the hidden list and writes nothing. Each signal fires only when its
// value really changed, so the refresh that echoes the tab's own writes back a
// moment later redraws nothing. Overdue days move with the calendar: when the local
// day turns over, the list is announced as changed (at the latest a few minutes
// after a sleep across midnight, and at once on a refresh).
class InvoicesData : public QObject
{
    Q_OBJECT
public:
    enum class Filter { all, unpaid, overdue, paid };

    explicit InvoicesData(QObject *parent = nullptr);

    // The four filters in pill order, and their labels ("All", "Unpaid", …).
    static QList<Filter> filters();
    static QString rawValue(Filter filter);
    // Exact, case-sensitive.
    static std::optional<Filter> fromRawValue(const QString &text);

    const QList<InvoiceRecord> &all() const { return m_all; }
    // The files that exist but could not be read at the last refresh, ledger
    // first: the list shows without them (no invoices, or none hidden).
    const QStringList &unreadableFiles() const { return m_unreadable; }
    Filter filter() const { return m_filter; }
    const std::optional<QString> &selectedKey() const { return m_selectedKey; }

    // True when the list changed (and allChanged() was emitted).
    bool setAll(const QList<InvoiceRecord> &all);
    // Keeps the selection; the next refresh repairs it.
    void setFilter(Filter filter);
    void setSelectedKey(const std::optional<QString> &key);

    QList<InvoiceRecord> visible() const;
    // The visible invoices as rows, with their overdue days as of now.
    QList<InvoiceRow> visibleRows() const;
    // The first record of `all` (not only of `visible`) with the selected key.
    std::optional<InvoiceRecord> selected() const;
    // The selected invoice as a row, its PDF looked for on disk now.
    std::optional<InvoiceRow> selectedRow() const;
    int unpaidCount() const;
    int paidCount() const;
    int overdueCount() const;
    // The number on a filter's pill; "All" counts every listed invoice.
    int count(Filter filter) const;

    // Reloads both files, then keeps the selection when it is still visible, else
    // selects the first visible invoice, or nothing.
    void refresh();

Q_SIGNALS:
    void allChanged();
    void unreadableChanged();
    void filterChanged();
    void selectionChanged();

private:
    bool takeDayTurn();
    void armDayTurn();

    QList<InvoiceRecord> m_all;
    QStringList m_unreadable;
    Filter m_filter = Filter::all;
    std::optional<QString> m_selectedKey;
    QDate m_day; // the local day the listed overdue days were last announced for
    QTimer m_dayTurn;
};
