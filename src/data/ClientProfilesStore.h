#pragma once

#include "data/ClientProfile.h"

#include <QLatin1StringView>
#include <QMap>
#include <optional>

inline constexpr QLatin1StringView kClientProfilesFileName{"v2_client_profiles.json"};

using ClientProfiles = QMap<QString, ClientProfile>;

// "v2_client_profiles.json": one profile per client name.
namespace ClientProfilesStore {
ClientProfiles loadAll();
// Empty when missing; none when the file exists but cannot be used.
std::optional<ClientProfiles> read();
bool saveAll(const ClientProfiles &profiles);

enum class PutResult { saved, unreadable, writeFailed };
// Stores one client's profile whole, keeping every other entry. A file that exists
// but cannot be used is left as it is.
PutResult put(const QString &clientName, const ClientProfile &profile);
}
