/*
 * Builds what the Invoices tab shows from the ledger and the hidden list. refresh() drives it: it
 * copies the ledger's records, drops the hidden ones, sorts the rest and hands them to setAll(),
 * then updates the unreadable files and repairs the selection against the filtered list. The
 * visible lists and the pill counts go through one predicate, keeps(), so they cannot disagree.
 * m_day is shared by the timer and refresh(), so whichever notices a new day first announces it
 * and the other stays quiet.
 */
#include "models/InvoicesData.h"

#include "data/HiddenList.h"
#include "data/InvoicesStore.h"
#include "data/TextOrder.h"
#include "engine/KeptLedger.h"
#include "platform/Clock.h"
#include "platform/EnumText.h"

#include <algorithm>

namespace {

QDate localToday()
{
    // Converted to local time before the date is taken, since the UTC date can differ from the
    // user's around midnight.
    return Clock::now().toLocalTime().date();
}

} // namespace

InvoicesData::InvoicesData(QObject *parent) : QObject(parent), m_day(localToday())
{
    m_dayTurn.setSingleShot(true);
    // The timer is single-shot, so it must be armed again after each wake, including the many
    // wakes on which the day has not changed.
    connect(&m_dayTurn, &QTimer::timeout, this, [this] {
        if (takeDayTurn())
            Q_EMIT allChanged();
        armDayTurn();
    });
    armDayTurn();
}

QList<InvoicesData::Filter> InvoicesData::filters()
{
    return {Filter::all, Filter::unpaid, Filter::overdue, Filter::paid};
}

namespace {
constexpr EnumName<InvoicesData::Filter> kFilterNames[] = {{InvoicesData::Filter::all, u"All"},
                                                           {InvoicesData::Filter::unpaid, u"Unpaid"},
                                                           {InvoicesData::Filter::overdue, u"Overdue"},
                                                           {InvoicesData::Filter::paid, u"Paid"}};

// Paid means a status of exactly "paid" (InvoiceRecord::isMarkedPaid); "Paid" or a
// missing status is unpaid.
bool isOverdue(const InvoiceRecord &record)
{
    // A paid invoice is not overdue however old it is. An overdue one is also unpaid, so the
    // unpaid and overdue counts overlap, while unpaid and paid together add up to all.
    return !record.isMarkedPaid() && InvoicesStore::overdueDays(record) > 0;
}

bool keeps(InvoicesData::Filter filter, const InvoiceRecord &record)
{
    using Filter = InvoicesData::Filter;
    switch (filter) {
    case Filter::all: return true;
    case Filter::unpaid: return !record.isMarkedPaid();
    case Filter::overdue: return isOverdue(record);
    case Filter::paid: return record.isMarkedPaid();
    }
    // Reached only by a value outside the enum. The switch has no default label, so compilers can
    // warn when a new filter lacks its case.
    return true;
}

// Stable: generated_at descending, then issue_date descending, both as plain text with
// a missing value lowest.
void sortForDisplay(QList<InvoiceRecord> &records)
{
    std::stable_sort(records.begin(), records.end(), [](const InvoiceRecord &a, const InvoiceRecord &b) {
        const QString aStamp = a.generated_at.value_or(QString());
        const QString bStamp = b.generated_at.value_or(QString());
        // The arguments are swapped to sort descending. The opposite test below is needed too:
        // only when neither stamp is less than the other do the issue dates decide, which keeps
        // the ordering consistent for std::stable_sort.
        if (TextOrder::less(bStamp, aStamp))
            return true;
        if (TextOrder::less(aStamp, bStamp))
            return false;
        return TextOrder::less(b.issue_date.value_or(QString()), a.issue_date.value_or(QString()));
    });
}
} // namespace

QString InvoicesData::rawValue(Filter filter)
{
    return EnumText::text(kFilterNames, filter);
}

std::optional<InvoicesData::Filter> InvoicesData::fromRawValue(const QString &text)
{
    return EnumText::value(kFilterNames, text);
}

bool InvoicesData::setAll(const QList<InvoiceRecord> &all)
{
    // The comparison covers order as well as content, so the same records in another order count
    // as a change.
    if (all == m_all)
        return false;
    m_all = all;
    Q_EMIT allChanged();
    return true;
}

bool InvoicesData::takeDayTurn()
{
    // Asking also records the new day, so a second call on the same day returns false. A caller
    // that gets true has to announce the change, as nobody else will.
    const QDate today = localToday();
    if (today == m_day)
        return false;
    m_day = today;
    return true;
}

void InvoicesData::armDayTurn()
{
    // A monotonic timer stands still while the machine sleeps: it wakes at least
    // every few minutes to look at the calendar, and just after midnight.
    constexpr qint64 kLongestWait = 5 * 60 * 1000;
    const QDateTime now = Clock::now().toLocalTime();
    const QDateTime midnight = now.date().addDays(1).startOfDay();
    // The extra second puts the wake past midnight. At 23:58:00 midnight is 120000 ms away and the
    // wait is 121000 ms; at noon the wait is cut to 300000 ms. The lower bound keeps the timer
    // from spinning if midnight has already passed.
    const qint64 wait = std::clamp<qint64>(now.msecsTo(midnight) + 1000, 1000, kLongestWait);
    m_dayTurn.start(int(wait));
}

void InvoicesData::setFilter(Filter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
}

void InvoicesData::setSelectedKey(const std::optional<QString> &key)
{
    if (key == m_selectedKey)
        return;
    m_selectedKey = key;
    Q_EMIT selectionChanged();
}

QList<InvoiceRecord> InvoicesData::visible() const
{
    QList<InvoiceRecord> kept;
    for (const InvoiceRecord &record : m_all) {
        if (keeps(m_filter, record))
            kept.append(record);
    }
    return kept;
}

QList<InvoiceRow> InvoicesData::visibleRows() const
{
    QList<InvoiceRow> rows;
    for (const InvoiceRecord &record : m_all) {
        if (keeps(m_filter, record))
            rows.append(InvoiceRow::listed(record));
    }
    return rows;
}

std::optional<InvoiceRow> InvoicesData::selectedRow() const
{
    const std::optional<InvoiceRecord> record = selected();
    return record ? std::optional<InvoiceRow>(InvoiceRow::looked(*record)) : std::nullopt;
}

std::optional<InvoiceRecord> InvoicesData::selected() const
{
    if (!m_selectedKey)
        return std::nullopt;
    // Should two records share a key, the first in display order wins.
    for (const InvoiceRecord &record : m_all) {
        if (record.compoundKey() == *m_selectedKey)
            return record;
    }
    return std::nullopt;
}

int InvoicesData::unpaidCount() const { return count(Filter::unpaid); }
int InvoicesData::paidCount() const { return count(Filter::paid); }
int InvoicesData::overdueCount() const { return count(Filter::overdue); }

int InvoicesData::count(Filter filter) const
{
    return int(std::count_if(m_all.cbegin(), m_all.cend(),
                             [filter](const InvoiceRecord &record) { return keeps(filter, record); }));
}

void InvoicesData::refresh()
{
    // A shown screen refreshes on its show and on every data change; the shared
    // ledger is decoded again only when its file changed.
    const std::shared_ptr<const InvoiceLedger::Read> kept = KeptLedger::read();
    const InvoiceLedger::Read &ledger = *kept;
    const std::optional<QSet<QString>> hidden = HiddenInvoicesStore::read();
    // A copy, because the ledger is shared and const, while hiding and sorting change the list.
    QList<InvoiceRecord> listed = ledger.records;
    if (hidden)
        listed.removeIf([&](const InvoiceRecord &record) { return hidden->contains(record.compoundKey()); });
    sortForDisplay(listed);
    // A day turned over since the last announcement moves the overdue days even
    // when no record changed.
    const bool dayTurned = takeDayTurn();
    // The day turn is taken before this test, so m_day moves on even when setAll() has already
    // announced the list. Left inside the condition it would be skipped then, and the timer would
    // announce the same day again.
    if (!setAll(listed) && dayTurned)
        Q_EMIT allChanged();
    QStringList unreadable;
    if (!ledger.usable)
        unreadable << QString(kInvoicesFileName);
    if (!hidden)
        unreadable << QString(kHiddenInvoicesFileName);
    if (unreadable != m_unreadable) {
        m_unreadable = unreadable;
        Q_EMIT unreadableChanged();
    }

    // Read after setAll(), so the selection is checked against the new records under the current
    // filter.
    const QList<InvoiceRecord> shown = visible();
    if (m_selectedKey) {
        for (const InvoiceRecord &record : shown) {
            if (record.compoundKey() == *m_selectedKey)
                return;
        }
    }
    // Reached when nothing was selected or the selected invoice is no longer visible. With the
    // paid filter on and an unpaid invoice selected, the selection moves to the newest paid one.
    setSelectedKey(shown.isEmpty() ? std::nullopt : std::optional<QString>(shown.first().compoundKey()));
}
