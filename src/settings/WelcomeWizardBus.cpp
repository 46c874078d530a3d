/*
 * Hands every caller the same bus, built on the first call.
 */
#include "settings/WelcomeWizardBus.h"

WelcomeWizardBus &WelcomeWizardBus::shared()
{
    static WelcomeWizardBus bus;
    return bus;
}
