/*
 * Reads a settings key as a QVariant and then narrows it to the asked type. Text is matched by its
 * stored type, while booleans and whole numbers are also parsed from their text form, because some
 * settings formats hand every value back as a string.
 */
#include "data/UserDefaultsValue.h"

namespace UserDefaultsValue {

namespace {

std::optional<QVariant> stored(const QSettings &settings, const char *key)
{
    const QVariant value = settings.value(QLatin1String(key));
    if (!value.isValid())
        return std::nullopt;
    return value;
}

}

std::optional<QString> text(const QSettings &settings, const char *key)
{
    const auto value = stored(settings, key);
    // The type is compared rather than converted, so a number stored as a number gives nothing
    // here.
    if (!value || value->metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value->toString();
}

std::optional<bool> boolean(const QSettings &settings, const char *key)
{
    const auto value = stored(settings, key);
    if (!value)
        return std::nullopt;
    if (value->metaType() == QMetaType::fromType<bool>())
        return value->toBool();
    const QString word = value->toString().trimmed().toLower();
    if (word == u"true" || word == u"yes")
        return true;
    if (word == u"false" || word == u"no")
        return false;
    // Reached only when no word matched: "2" gives true, "0" false, and "1.5" nothing.
    if (const auto number = integer(settings, key))
        return *number != 0;
    return std::nullopt;
}

std::optional<qint64> integer(const QSettings &settings, const char *key)
{
    const auto value = stored(settings, key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    // Going through text refuses fractions instead of rounding them; a number beyond the 64-bit
    // range also clears ok.
    const qint64 number = value->toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

}
