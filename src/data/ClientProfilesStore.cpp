#include "data/ClientProfilesStore.h"

#include "data/KeyedFile.h"

namespace ClientProfilesStore {

std::optional<ClientProfiles> read()
{
    return KeyedFile::read<ClientProfile>(kClientProfilesFileName, &ClientProfile::fromJson);
}

ClientProfiles loadAll()
{
    return read().value_or(ClientProfiles());
}

bool saveAll(const ClientProfiles &profiles)
{
    return KeyedFile::write<ClientProfile>(kClientProfilesFileName, profiles,
                                           [](const ClientProfile &p) { return QJsonValue(p.toJson()); });
}

} // namespace ClientProfilesStore
