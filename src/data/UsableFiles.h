#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

// An action that writes several files reads every one of them first: a file that is
// there but cannot be used stops the action before its first byte is written, instead
// of being taken for an empty one half-way through.
namespace UsableFiles {

enum class File {
    projects,
    clients,
    clientDrafts,
    clientProfiles,
    assignments,
    hiddenArchiveSessions,
    ledger,
};

// The name of the first of `files` that exists but cannot be used; none when every
// one is missing or usable.
std::optional<QString> firstUnusable(std::initializer_list<File> files);

} // namespace UsableFiles
