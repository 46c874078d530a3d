#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A client's colour and contact details. Absent and empty are different values.
struct ClientProfile
{
    std::optional<QString> color; // "#RRGGBB", absent when none was chosen
    std::optional<QString> contactName;
    std::optional<QString> contactEmail;
    std::optional<QString> address;
    std::optional<QString> businessType;
    std::optional<QString> notes;

    static ClientProfile empty() { return ClientProfile(); }

    // None when a present key holds something other than a text. Profiles written
    // before the contact field was renamed keep their name under "contact".
    static std::optional<ClientProfile> fromJson(const QJsonValue &value);
    // Only the fields that are present.
    QJsonObject toJson() const;

    bool operator==(const ClientProfile &) const = default;
};

size_t qHash(const ClientProfile &profile, size_t seed = 0);
