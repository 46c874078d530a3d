#include "kit/WelcomeWizardBus.h"

WelcomeWizardBus &WelcomeWizardBus::shared()
{
    static WelcomeWizardBus bus;
    return bus;
}
