/*
 * Passes the address compiled into the program through the web-address filter on each request,
 * keeping no copy.
 */
#include "tray/DevelopmentFund.h"

#include "platform/WebAddress.h"

#ifndef HOURLOOM_DEVELOPMENT_FUND_URL
#define HOURLOOM_DEVELOPMENT_FUND_URL ""
#endif

namespace DevelopmentFund {

QUrl parse(const QString &setting)
{
    return WebAddress::httpOnly(setting);
}

QUrl pageUrl()
{
    return parse(QStringLiteral(HOURLOOM_DEVELOPMENT_FUND_URL));
}

} // namespace DevelopmentFund
