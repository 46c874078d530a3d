#pragma once

#include <QLatin1StringView>
#include <QSet>
#include <QString>
#include <optional>

// A set of texts kept as one compact JSON array, sorted, without duplicates: the
// invoices and sessions the user cleared from a list. Hiding never deletes anything.
class HiddenList
{
public:
    explicit constexpr HiddenList(QLatin1StringView fileName) : m_fileName(fileName) {}

    QSet<QString> loadAll() const;
    bool write(const QSet<QString> &texts) const;
    // True when the text is (or is no longer) in the list afterwards: written, or
    // nothing to do. False when the file exists but cannot be used (it is never
    // replaced then) or the write failed.
    bool hide(const QString &text) const;
    bool unhide(const QString &text) const;

private:
    // Empty when missing; none when the file exists but is not an array of texts.
    std::optional<QSet<QString>> read() const;

    QLatin1StringView m_fileName;
};

inline constexpr QLatin1StringView kHiddenInvoicesFileName{"v2_hidden_invoices.json"};
inline constexpr QLatin1StringView kHiddenArchiveSessionsFileName{"v2_hidden_archive_sessions.json"};

// Compound keys ("id|generated_at") of the invoices cleared from the Invoices list.
namespace HiddenInvoicesStore {
QSet<QString> loadAll();
bool write(const QSet<QString> &keys);
bool hide(const QString &compoundKey);
}

// Session names cleared from the Archive list.
namespace HiddenArchiveSessionsStore {
QSet<QString> loadAll();
bool write(const QSet<QString> &names);
bool hide(const QString &sessionName);
bool unhide(const QString &sessionName);
}
