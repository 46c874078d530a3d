#include "kit/WelcomeWizardBus.h"

