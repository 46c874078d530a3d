#pragma once

#include <QUrl>

// The address the pie game opens on its third slice, fixed when the program is
// built (-DHOURLOOM_PI_REWARD_URL=...). Without one nothing is opened.
namespace PiReward {
QUrl url();
}
