#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Moments in files only this program writes: "2025-03-14T09:30:00Z", UTC, whole
// seconds. Reading is strict: a date, "T", a time to the second and a zone ("Z" or
// an offset such as "+01:00"); a fraction of a second or a missing zone is refused,
// so that an odd value never slips in as some other moment.
namespace InternetDateTime {
std::optional<QDateTime> parse(QStringView text);
// Drops any fraction of a second. Empty for an invalid moment or a year outside 1…9999.
QString format(const QDateTime &moment);
}
