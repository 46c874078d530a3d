/*
 * Joins the client names with their profiles into sorted rows and keeps them until the next
 * refresh. build does the join from plain arguments, while refresh feeds it from the stores, adds
 * the notice and signals only when something differs. The name lists are taken from the kept rows,
 * so they are as old as the last refresh.
 */
#include "models/ClientsListData.h"

#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/TextOrder.h"
#include "style/BrandHex.h"

ClientsListData::ClientsListData(QObject *parent) : QObject(parent) {}

QStringList ClientsListData::names() const
{
    QStringList all;
    all.reserve(m_rows.size());
    for (const Row &row : m_rows)
        all << row.name;
    return all;
}

QStringList ClientsListData::namesOtherThan(const QString &name) const
{
    QStringList others;
    for (const Row &row : m_rows) {
        if (row.name != name)
            others << row.name;
    }
    return others;
}

QList<ClientsListData::Row> ClientsListData::build(const QStringList &clientNames, const ClientProfiles &profiles)
{
    QStringList sorted = clientNames;
    TextOrder::sort(sorted);
    QList<Row> rows;
    rows.reserve(sorted.size());
    for (const QString &name : sorted) {
        Row row;
        row.name = name;
        // The client names lead the join: a profile whose name is not among them yields no row,
        // and a client without a profile keeps the Row defaults.
        const auto profile = profiles.constFind(name);
        if (profile != profiles.cend()) {
            const std::optional<QColor> own = colorFromBrandHex(profile->color.value_or(QString()));
            row.dot = own ? Dot::own : Dot::fallback;
            row.color = own.value_or(QColor());
            row.contact = profile->contactName;
        }
        rows << row;
    }
    return rows;
}

void ClientsListData::refresh()
{
    QList<Row> rows = build(ClientsStore::loadAll().keys(), ClientProfilesStore::loadAll());
    const std::optional<QString> trouble = ClientsStore::listTrouble();
    QString notice = trouble ? QStringLiteral("%1 can't be read: %2.").arg(kClientsFileName, *trouble) : QString();
    // The notice is compared too, because a list going from empty to unreadable leaves the rows
    // equal but must still be announced.
    if (rows == m_rows && notice == m_notice)
        return;
    // Both members are replaced before the signal, so a listener sees rows and notice from the
    // same read.
    m_rows = std::move(rows);
    m_notice = std::move(notice);
    Q_EMIT changed();
}
