#include "tray/DevelopmentFund.h"

#ifndef HOURLOOM_DEVELOPMENT_FUND_URL
#define HOURLOOM_DEVELOPMENT_FUND_URL ""
#endif

namespace DevelopmentFund {

QUrl parse(const QString &setting)
{
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    return url;
}

QUrl pageUrl()
{
    return parse(QStringLiteral(HOURLOOM_DEVELOPMENT_FUND_URL));
}

} // namespace DevelopmentFund
