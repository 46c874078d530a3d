#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

// The two-letter badge that stands for a creative application wherever time is
// shown per application. Names that are not applications (manual entries, split
// parts, idle time) have none.
class AppBadge
{
public:
    struct Style
    {
        QString code;
        QColor color;
        friend bool operator==(const Style &, const Style &) = default;
    };

    // A null QString is an absent name.
    static std::optional<Style> style(const QString &name);

    // Keyed by the normalised name; built once.
    static const QHash<QString, Style> &table();
    static QColor fallbackColor(); // #6B6B73

    // The name as the table knows it: trimmed of spaces and tabs (not line
    // breaks), lower-cased, every "adobe " removed.
    static QString normalised(const QString &name);
    static bool isPseudoApplication(const QString &key);

private:
    static QString fallbackCode(const QString &key);
};

size_t qHash(const AppBadge::Style &style, size_t seed = 0) noexcept;
