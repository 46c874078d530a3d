/*
 * Adapts string lists to the generic keyed-file reader and writer by supplying the conversion of
 * one value in each direction.
 */
#include "data/NameLists.h"

#include <QJsonArray>

namespace NameListsFile {

namespace {
std::optional<QStringList> decodeTexts(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

QJsonValue encodeTexts(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}
}

std::optional<NameLists> read(QLatin1StringView name)
{
    return KeyedFile::read<QStringList>(name, decodeTexts);
}

NameLists loadAll(QLatin1StringView name)
{
    // An unusable file looks empty here, so writing this result back would erase its content.
    return read(name).value_or(NameLists());
}

bool write(QLatin1StringView name, const NameLists &lists)
{
    return KeyedFile::write<QStringList>(name, lists, encodeTexts);
}

bool removeEverywhere(NameLists &lists, const QString &entry)
{
    bool shrank = false;
    // removeAll() stands before the || so that it runs for every list; reversed, the first hit
    // would skip the rest.
    for (QStringList &list : lists)
        shrank = list.removeAll(entry) > 0 || shrank;
    return shrank;
}

} // namespace NameListsFile
