/*
 * Keeps the state of the offer to retire the older program: whether the alert is due, which file
 * it concerns and what came of it. check raises the offer, cancel or accept ends it, and listeners
 * read the new state after changed.
 */
#include "migration/V1MigrationOffer.h"

#include "migration/V1MigrationAlerts.h"
#include "migration/V1MigrationTexts.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QPointer>

using V1MigrationManager::MigrationResult;

V1MigrationOffer::V1MigrationOffer(const V1MigrationManager::Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform)
{
}

bool V1MigrationOffer::decided()
{
    // An unusable settings file counts as decided too, so check raises no offer then.
    return UserDefaults::fileUnusable() || UserDefaults::open()->value(decidedKey, false).toBool();
}

void V1MigrationOffer::setDecided()
{
    UserDefaults::open()->setValue(decidedKey, true);
}

void V1MigrationOffer::check()
{
    if (decided())
        return;
    m_program = V1MigrationManager::v1AppURL();
    if (m_program.isEmpty()) {
        setDecided();
        return;
    }
    // A repeated check while the offer is still due refreshes m_program but does not signal again.
    if (!m_alertDue) {
        m_alertDue = true;
        Q_EMIT changed();
    }
}

void V1MigrationOffer::cancel()
{
    setDecided();
    m_alertDue = false;
    Q_EMIT changed();
}

void V1MigrationOffer::accept()
{
    // Stored before the work starts, so a retirement that fails or is interrupted does not bring
    // the question back.
    setDecided();
    m_alertDue = false;
    Q_EMIT changed();
    // Bound to the application, not to us: closing the window must not cut the
    // retirement short or drop what it found.
    QPointer<V1MigrationOffer> self(this);
    V1MigrationManager::retireV1(m_platform, m_program).then(QCoreApplication::instance(), [self](const MigrationResult &result) {
        const QString message = messageFor(result);
        // The pointer turns null if the offer was destroyed meanwhile, and the message then gets
        // its own alert.
        if (self)
            self->settle(message);
        else
            V1MigrationAlerts::showResultAlone(message);
    });
}

void V1MigrationOffer::settle(const QString &message)
{
    m_resultMessage = message;
    Q_EMIT changed();
}

void V1MigrationOffer::clearResult()
{
    if (!m_resultMessage)
        return;
    m_resultMessage.reset();
    Q_EMIT changed();
}

QString V1MigrationOffer::messageFor(const MigrationResult &result)
{
    switch (result.kind) {
    case MigrationResult::Kind::Completed: return V1MigrationTexts::completed(result.trashedURL.toLocalFile());
    case MigrationResult::Kind::Failed: return V1MigrationTexts::failed(result.message);
    case MigrationResult::Kind::NothingToMigrate: return V1MigrationTexts::nothingToMigrate();
    }
    return V1MigrationTexts::nothingToMigrate();
}
