/*
 * Builds the offer and result alerts from the shared wording, with OK as the default button in
 * both. The caller presents what offer and result return, and passes the answered offer to
 * acceptedOffer.
 */
#include "migration/V1MigrationAlerts.h"

#include "kit/BrandAlert.h"
#include "migration/V1MigrationTexts.h"

#include <QPushButton>

namespace V1MigrationAlerts {

BrandAlert *offer(QWidget *parent, const QString &program)
{
    auto *box = new BrandAlert(V1MigrationTexts::offerTitle(), V1MigrationTexts::offerMessage(program), parent);
    box->addButton(QStringLiteral("Cancel"), BrandAlert::Role::Cancel);
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), BrandAlert::Role::Accept));
    return box;
}

bool acceptedOffer(const BrandAlert *offer)
{
    return offer->accepted();
}

BrandAlert *result(QWidget *parent, const QString &message)
{
    auto *box = new BrandAlert(V1MigrationTexts::resultTitle(), message, parent);
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), BrandAlert::Role::Accept));
    return box;
}

void showResultAlone(const QString &message)
{
    // Without a parent the alert does not depend on any window, and it is presented here because
    // no caller receives it.
    result(nullptr, message)->present();
}

} // namespace V1MigrationAlerts
