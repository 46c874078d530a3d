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

    // Empty when missing; none when the file exists but is not an array of texts.
    std::optional<QSet<QString>> read() const;
    QSet<QString> loadAll() const;
    bool write(const QSet<QString> &texts) const;

    enum class Change { done, unreadable, writeFailed };
    // Done when the text is in the list afterwards: written, or nothing to do. A
    // file that exists but cannot be used is never replaced.
    Change add(const QString &text) const;
    // True when the text is (or is no longer) in the list afterwards.
    bool hide(const QString &text) const { return add(text) == Change::done; }
    bool unhide(const QString &text) const;

private:

    QLatin1StringView m_fileName;
};

inline constexpr QLatin1StringView kHiddenInvoicesFileName{"v2_hidden_invoices.json"};
inline constexpr QLatin1StringView kHiddenArchiveSessionsFileName{"v2_hidden_archive_sessions.json"};

// Compound keys ("id|generated_at") of the invoices cleared from the Invoices list.
namespace HiddenInvoicesStore {
std::optional<QSet<QString>> read();
HiddenList::Change add(const QString &compoundKey);
QSet<QString> loadAll();
bool write(const QSet<QString> &keys);
bool hide(const QString &compoundKey);
}

// Session names cleared from the Archive list.
namespace HiddenArchiveSessionsStore {
QSet<QString> loadAll();
bool write(const QSet<QString> &names);
HiddenList::Change add(const QString &sessionName);
bool hide(const QString &sessionName);
bool unhide(const QString &sessionName);
}
