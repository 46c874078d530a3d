#include "data/PrefsNotifications.h"

PrefsNotifications &PrefsNotifications::shared()
{
    static PrefsNotifications instance;
    return instance;
}
