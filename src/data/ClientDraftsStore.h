#pragma once

#include "data/NameLists.h"

inline constexpr QLatin1StringView kClientDraftsFileName{"v2_client_drafts.json"};

// "v2_client_drafts.json": per client, the session names staged for its next invoice.
namespace ClientDraftsStore {
NameLists loadAll();
std::optional<NameLists> read(); // none when the file exists but cannot be used
bool saveAll(const NameLists &drafts);
// Takes a deleted session out of every draft; a draft left empty goes with it.
// True when that is done (written, or in no draft); false when the file exists but
// cannot be used, or the write failed.
bool removeSession(const QString &sessionName);
}
