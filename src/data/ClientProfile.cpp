/*
 * Converts a client profile from and to JSON and hashes it, all three driven by one table that
 * pairs each key with its member. A new text field needs a row there, or it is neither loaded,
 * saved nor hashed.
 */
#include "data/ClientProfile.h"

#include "data/JsonDecode.h"

#include <QHashFunctions>
#include <array>

namespace {

using Field = std::optional<QString> ClientProfile::*;

struct KeyedField
{
    QLatin1StringView key;
    Field field;
};

constexpr std::array<KeyedField, 6> kFields{{
    {QLatin1StringView("color"), &ClientProfile::color},
    {QLatin1StringView("contactName"), &ClientProfile::contactName},
    {QLatin1StringView("contactEmail"), &ClientProfile::contactEmail},
    {QLatin1StringView("address"), &ClientProfile::address},
    {QLatin1StringView("businessType"), &ClientProfile::businessType},
    {QLatin1StringView("notes"), &ClientProfile::notes},
}};

} // namespace

std::optional<ClientProfile> ClientProfile::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    ClientProfile profile;
    for (const KeyedField &f : kFields) {
        // One field that fails to decode rejects the whole profile, not just that field.
        if (!JsonDecode::text(object, f.key, profile.*f.field))
            return std::nullopt;
    }
    // "contact" is consulted only when contactName got no value. A name found that way is written
    // back by toJson() under "contactName".
    if (!profile.contactName && !JsonDecode::text(object, QLatin1StringView("contact"), profile.contactName))
        return std::nullopt;
    return profile;
}

QJsonObject ClientProfile::toJson() const
{
    QJsonObject object;
    for (const KeyedField &f : kFields) {
        if (const auto &text = this->*f.field)
            object.insert(f.key, *text);
    }
    return object;
}

size_t qHash(const ClientProfile &profile, size_t seed)
{
    QtPrivate::QHashCombine combine;
    for (const auto &f : kFields) {
        const auto &text = profile.*f.field;
        // Presence is mixed in separately because an absent text and an empty one would otherwise
        // hash the same.
        seed = combine(seed, text.has_value());
        seed = combine(seed, text.value_or(QString()));
    }
    return seed;
}
