/*
 * Derives the finance figures from the invoice ledger and the tracked time in the log, and keeps
 * the chosen year and comparison valid for them. refresh() reads the ledger, then applies cached
 * figures or starts a worker job; both ways end in apply(). Whatever changes the figures or the
 * year passes through settle(), which corrects the year first and the comparison after it.
 */
#include "models/FinanceTabData.h"

#include "data/SaturatingAdd.h"
#include "engine/KeptLedger.h"

namespace {

const QString kSlot = QStringLiteral("finance");

qint64 trackedSeconds(const SessionLog &log)
{
    qint64 tracked = 0;
    for (const SessionLog::RowRecord &row : log.rows)
        tracked = addSaturating(tracked, row.seconds);
    return tracked;
}

} // namespace

FinanceTabData::FinanceTabData(SessionLogService &logs, int currentYear, QObject *parent)
    : QObject(parent), m_logs(logs), m_work(logs, this, [this](FinanceSnapshot s) { apply(std::move(s)); }),
      m_currentYear(currentYear), m_selectedYear(currentYear)
{
    connect(&logs, &SessionLogService::changed, this, &FinanceTabData::refresh);
}

bool FinanceTabData::hasData() const
{
    return m_snapshot.totalInvoiced > 0 || m_snapshot.trackedSeconds >= 1;
}

void FinanceTabData::refresh()
{
    const std::shared_ptr<const InvoiceLedger::Read> ledger = KeptLedger::read();
    // The two flags are opposites, so equal values mean the stored one is out of date. This is
    // announced even when the log is not settled yet.
    if (m_ledgerUnusable == ledger->usable) {
        m_ledgerUnusable = !ledger->usable;
        Q_EMIT changed();
    }
    const DecodedLog *log = m_logs.settled();
    if (!log)
        return;
    Key key{log->version, ledger->records, m_currentYear};
    if (auto ready = m_logs.figures().find<Key, FinanceSnapshot>(kSlot, key)) {
        m_work.cancel();
        apply(std::move(*ready));
        return;
    }
    const std::shared_ptr<const SessionLog> rows = log->log;
    // The job works on its own copy of the key, records included, and on a shared hold of the log,
    // never on the model's members.
    m_work.start(m_logs.derivation<Key, FinanceSnapshot>(kSlot, key, [rows, key] {
        return FinanceData::compute(key.ledger, trackedSeconds(*rows));
    }));
}

void FinanceTabData::apply(FinanceSnapshot snapshot)
{
    // Remembered before settle(), which can move either one: observers must hear of that even when
    // the figures are the same.
    const int year = m_selectedYear;
    const bool compare = m_compare;
    // The first result counts as different even if it equals the default snapshot, so that
    // changed() also announces ready().
    const bool same = m_ready && snapshot == m_snapshot;
    m_ready = true;
    if (!same)
        m_snapshot = std::move(snapshot);
    settle();
    if (!same || year != m_selectedYear || compare != m_compare)
        Q_EMIT changed();
}

void FinanceTabData::settle()
{
    const QList<int> &years = m_snapshot.availableYears;
    if (!years.contains(m_selectedYear))
        m_selectedYear = years.isEmpty() ? m_currentYear : years.constFirst();
    // Tested after the year is settled, because hasPrevYear() looks at the selected year.
    if (!hasPrevYear())
        m_compare = false;
}

void FinanceTabData::setSelectedYear(int year)
{
    if (year == m_selectedYear || !m_snapshot.availableYears.contains(year))
        return;
    m_selectedYear = year;
    settle();
    Q_EMIT changed();
}

void FinanceTabData::setCompare(bool on)
{
    on = on && hasPrevYear();
    if (on == m_compare)
        return;
    m_compare = on;
    Q_EMIT changed();
}
