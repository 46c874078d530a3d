#pragma once

#include <QHash>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

inline constexpr QLatin1StringView kInvoicePrefsFileName{"invoice_prefs.json"};

// "invoice_prefs.json": the user's own details, the defaults of a new invoice, the
// dashboard's one-time hint flag and the remembered hourly rates. Several writers
// share the file (the invoice counter belongs to InvoicesStore); each one reads the
// whole object, changes only its own keys and writes it back, so the others' keys
// survive. A file that exists but cannot be read is never written over.
class PrefsNotifications;

namespace PrefsStore {

struct Snapshot
{
    QString yourName;
    QString yourEmail;
    QString yourSite;
    QString yourLoc;
    QString clientName;
    QString clientEmail;
    QString clientAddr;
    QString dueDate = QStringLiteral("Net 15");
    QString tax = QStringLiteral("0");
    QString notes;

    bool operator==(const Snapshot &) const = default;
};

// The file's object; anything unusable reads as an empty object.
QJsonObject readAll();

// A field that holds a number reads as its shortest decimal text ("8", "7.5").
Snapshot loadSnapshot();
// Writes the ten fields (empty ones as empty texts) and then always announces
// PrefsNotifications::prefsChanged, so listeners re-read whatever is on disk.
// False when nothing was written.
bool save(const Snapshot &snapshot, PrefsNotifications &notifications);
// The file exists but cannot be read, so no save will touch it.
bool fileUnusable();

bool loadPiHintShown();
void setPiHintShown(bool shown);

// Hourly rate remembered per invoice project title (exact, case-sensitive).
QHash<QString, double> rates();
std::optional<double> rate(const QString &projectTitle);
void setRate(const QString &projectTitle, double hourlyRate);

} // namespace PrefsStore
