#include "data/PrefsNotifications.h"

