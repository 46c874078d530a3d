/*
 * Keeps sets of hidden texts in JSON files and serves two such lists through free functions. A
 * change reads the whole file, alters the set in memory and writes the whole set back; the list
 * object itself holds only the file name. An unusable file stops add and unhide, whereas loadAll
 * takes it for an empty list.
 */
#include "data/HiddenList.h"

#include "data/JsonFile.h"
#include "data/TextOrder.h"

#include <QJsonArray>

std::optional<QSet<QString>> HiddenList::read() const
{
    const JsonFile::Read file = JsonFile::read(m_fileName, JsonFile::TopLevel::Array);
    if (file.state == JsonFile::State::Missing)
        return QSet<QString>();
    if (file.state == JsonFile::State::Unusable)
        return std::nullopt;
    QSet<QString> texts;
    for (const QJsonValue &value : file.value.toArray()) {
        // One entry that is not a text makes the whole file unusable. Skipping it instead would
        // lose it at the next write.
        if (!value.isString())
            return std::nullopt;
        texts.insert(value.toString());
    }
    return texts;
}

QSet<QString> HiddenList::loadAll() const
{
    // The result must not be the base for a write: an unusable file looks empty here, and writing
    // back would replace its contents.
    return read().value_or(QSet<QString>());
}

bool HiddenList::write(const QSet<QString> &texts) const
{
    QStringList sorted = texts.values();
    // A hash set's order can differ from run to run; sorting keeps that out of the file.
    TextOrder::sort(sorted);
    return JsonFile::write(m_fileName, QJsonArray::fromStringList(sorted), JsonFile::Format::Compact);
}

HiddenList::Change HiddenList::add(const QString &text) const
{
    std::optional<QSet<QString>> texts = read();
    if (!texts)
        return Change::unreadable;
    if (texts->contains(text))
        return Change::done;
    texts->insert(text);
    return write(*texts) ? Change::done : Change::writeFailed;
}

bool HiddenList::unhide(const QString &text) const
{
    std::optional<QSet<QString>> texts = read();
    if (!texts)
        return false;
    // When the text was not in the set, remove gives false and the call succeeds without touching
    // the file.
    return !texts->remove(text) || write(*texts);
}

namespace {
constexpr HiddenList kHiddenInvoices{kHiddenInvoicesFileName};
constexpr HiddenList kHiddenArchiveSessions{kHiddenArchiveSessionsFileName};
}

namespace HiddenInvoicesStore {
std::optional<QSet<QString>> read() { return kHiddenInvoices.read(); }
HiddenList::Change add(const QString &compoundKey) { return kHiddenInvoices.add(compoundKey); }
QSet<QString> loadAll() { return kHiddenInvoices.loadAll(); }
bool write(const QSet<QString> &keys) { return kHiddenInvoices.write(keys); }
bool hide(const QString &compoundKey) { return kHiddenInvoices.hide(compoundKey); }
}

namespace HiddenArchiveSessionsStore {
QSet<QString> loadAll() { return kHiddenArchiveSessions.loadAll(); }
bool write(const QSet<QString> &names) { return kHiddenArchiveSessions.write(names); }
HiddenList::Change add(const QString &sessionName) { return kHiddenArchiveSessions.add(sessionName); }
bool hide(const QString &sessionName) { return kHiddenArchiveSessions.hide(sessionName); }
bool unhide(const QString &sessionName) { return kHiddenArchiveSessions.unhide(sessionName); }
}
