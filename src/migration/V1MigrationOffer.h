#pragma once

#include "tracker/V1MigrationManager.h"

#include <QObject>
#include <QString>
#include <optional>

// The once-per-user offer to retire the first generation, and the outcome of a
// retirement. It holds what is due; the main window decides when to show it.
class V1MigrationOffer : public QObject
{
    Q_OBJECT
public:
    static inline const QString decidedKey = QStringLiteral("v2_migration_decided");

    explicit V1MigrationOffer(const V1MigrationManager::Platform &platform, QObject *parent = nullptr);

    // Does nothing once the user has decided; with nothing installed to retire it
    // decides at once without asking, so the question never comes back.
    void check();

    bool alertDue() const { return m_alertDue; }
    // The file a retirement would move, as the offer names it.
    const QUrl &program() const { return m_program; }
    void cancel();
    // Records the decision first, then retires. The retirement runs to its end even
    // when this offer is gone by then; its outcome is never dropped (see resultReady).
    void accept();

    const std::optional<QString> &resultMessage() const { return m_resultMessage; }
    void clearResult();

    static QString messageFor(const V1MigrationManager::MigrationResult &result);
    static bool decided();

Q_SIGNALS:
    void changed();

private:
    static void setDecided();
    void settle(const QString &message);

    bool m_alertDue = false;
    QUrl m_program;
    std::optional<QString> m_resultMessage;
    V1MigrationManager::Platform m_platform;
};
