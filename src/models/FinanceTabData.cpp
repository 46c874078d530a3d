#include "models/FinanceTabData.h"

FinanceTabData::FinanceTabData(int currentYear, QObject *parent)
    : QObject(parent), m_currentYear(currentYear), m_selectedYear(currentYear)
{
}

bool FinanceTabData::hasData() const
{
    return m_snapshot.totalInvoiced > 0 || m_snapshot.trackedSeconds >= 1;
}

void FinanceTabData::refresh()
{
    apply(FinanceData::build());
}

void FinanceTabData::apply(FinanceSnapshot snapshot)
{
    const int year = m_selectedYear;
    const bool compare = m_compare;
    const bool same = snapshot == m_snapshot;
    if (!same)
        m_snapshot = std::move(snapshot);
    settle();
    if (!same || year != m_selectedYear || compare != m_compare)
        emit changed();
}

void FinanceTabData::settle()
{
    const QList<int> &years = m_snapshot.availableYears;
    if (!years.contains(m_selectedYear))
        m_selectedYear = years.isEmpty() ? m_currentYear : years.constFirst();
    if (!hasPrevYear())
        m_compare = false;
}

void FinanceTabData::setSelectedYear(int year)
{
    if (year == m_selectedYear || !m_snapshot.availableYears.contains(year))
        return;
    m_selectedYear = year;
    settle();
    emit changed();
}

void FinanceTabData::setCompare(bool on)
{
    on = on && hasPrevYear();
    if (on == m_compare)
        return;
    m_compare = on;
    emit changed();
}
