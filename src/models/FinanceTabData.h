#pragma once

#include "engine/FinanceData.h"
#include "models/LatestWork.h"

#include <QObject>

// The Finance tab's model: the last snapshot, the year the chart shows and whether
// it overlays the year before. It lives as long as its screen, so each visit starts
// on the current year (or the newest with data) with the comparison off.
class FinanceTabData : public QObject
{
    Q_OBJECT
public:
    FinanceTabData(SessionLogService &logs, int currentYear, QObject *parent = nullptr);

    const FinanceSnapshot &snapshot() const { return m_snapshot; }
    int selectedYear() const { return m_selectedYear; }
    bool compare() const { return m_compare; }
    bool hasPrevYear() const { return m_snapshot.availableYears.contains(m_selectedYear - 1); }
    // The data view when anything was invoiced or at least a second tracked.
    bool hasData() const;

    // Reads the ledger afresh and derives the figures with the shared log on a worker,
    // unless the same inputs already gave them.
    void refresh();
    bool busy() const { return m_work.busy(); }
    // Figures have arrived for a reading of the log: until then no data means none yet.
    bool ready() const { return m_ready; }
    // The ledger is there but can't be read: the figures count no invoices.
    bool ledgerUnusable() const { return m_ledgerUnusable; }

    struct Key
    {
        quint64 version = 0;
        QList<InvoiceRecord> ledger;
        int currentYear = 0;

        bool operator==(const Key &) const = default;
    };
    // The same from a snapshot already built; repairs the year and the comparison.
    void apply(FinanceSnapshot snapshot);

    // A year without a previous year turns the comparison off.
    void setSelectedYear(int year);
    // Only while the selected year has a previous year.
    void setCompare(bool on);

Q_SIGNALS:
    void changed();

private:
    void settle();

    SessionLogService &m_logs;
    LatestWork<FinanceSnapshot> m_work;
    FinanceSnapshot m_snapshot;
    int m_currentYear;
    int m_selectedYear;
    bool m_compare = false;
    bool m_ready = false;
    bool m_ledgerUnusable = false;
};
