/*
 * Passes the address fixed at compile time through WebAddress::httpOnly().
 */
#include "dashboard/PiReward.h"

#include "platform/WebAddress.h"

#ifndef HOURLOOM_PI_REWARD_URL
#define HOURLOOM_PI_REWARD_URL ""
#endif

namespace PiReward {

QUrl url()
{
    return WebAddress::httpOnly(QStringLiteral(HOURLOOM_PI_REWARD_URL));
}

}
