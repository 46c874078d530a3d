/*
 * Converts session names to and from drag data in two forms, keyed JSON and plain text. mimeData()
 * writes both; read() tries the keyed form first, because a name holding a line feed would come
 * apart in the text form, and falls back to text when the JSON is absent or malformed.
 */
#include "models/MultiSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace MultiSession {

QString exportText(const QStringList &names)
{
    return names.join(u'\n');
}

QStringList importText(QStringView text)
{
    QStringList names;
    qsizetype start = 0;
    // Runs one step past the last character so that a final piece without a line feed is closed as
    // well. "a\r\nb\n\nc" gives "a\r\nb" and "c": the first line feed follows a carriage return,
    // and the empty piece is dropped.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // A carriage return and a line feed make one character together, which is no break.
        const bool lineFeed = i < text.size() && text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        if (i == text.size() || lineFeed) {
            if (i > start)
                names.append(text.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    return names;
}

QJsonObject toKeyed(const QStringList &names)
{
    return QJsonObject{{u"names"_s, QJsonArray::fromStringList(names)}};
}

std::optional<QStringList> fromKeyed(const QJsonObject &object)
{
    const QJsonValue value = object.value(u"names"_s);
    // A missing key fails here too, as its value is undefined; an empty array passes and gives an
    // empty list.
    if (!value.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &element : value.toArray()) {
        // One element that is not text rejects the whole object, so a partly readable list is not
        // taken for the full one.
        if (!element.isString())
            return std::nullopt;
        names.append(element.toString());
    }
    return names;
}

QMimeData *mimeData(const QStringList &names)
{
    auto *data = new QMimeData;
    data->setData(mimeType, QJsonDocument(toKeyed(names)).toJson(QJsonDocument::Compact));
    data->setText(exportText(names));
    return data;
}

namespace {
std::optional<QStringList> keyedNames(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromKeyed(document.object());
}
} // namespace

std::optional<Dropped> read(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    if (data->hasFormat(mimeType)) {
        if (auto names = keyedNames(data->data(mimeType)))
            return Dropped{std::move(*names), true};
    }
    // Text from anywhere, or our type gone wrong on the way: one name a line.
    if (data->hasText())
        return Dropped{importText(data->text()), false};
    return std::nullopt;
}

} // namespace MultiSession
