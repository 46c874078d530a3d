/*
 * Keeps the client profiles as one JSON map; put reads the whole map, changes one entry and writes
 * everything back.
 */
#include "data/ClientProfilesStore.h"

#include "data/KeyedFile.h"

namespace ClientProfilesStore {

std::optional<ClientProfiles> read()
{
    return KeyedFile::read<ClientProfile>(kClientProfilesFileName, &ClientProfile::fromJson);
}

ClientProfiles loadAll()
{
    // An unusable file looks like an empty one here, so code that goes on to save must start from
    // read().
    return read().value_or(ClientProfiles());
}

bool saveAll(const ClientProfiles &profiles)
{
    return KeyedFile::write<ClientProfile>(kClientProfilesFileName, profiles,
                                           [](const ClientProfile &p) { return QJsonValue(p.toJson()); });
}

PutResult put(const QString &clientName, const ClientProfile &profile)
{
    std::optional<ClientProfiles> profiles = read();
    if (!profiles)
        return PutResult::unreadable;
    profiles->insert(clientName, profile);
    return saveAll(*profiles) ? PutResult::saved : PutResult::writeFailed;
}

} // namespace ClientProfilesStore
