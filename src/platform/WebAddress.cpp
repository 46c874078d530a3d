/*
 * Trims the build-time text and parses it strictly, so a malformed address is refused instead of
 * being repaired.
 */
#include "platform/WebAddress.h"

namespace WebAddress {

QUrl httpOnly(const QString &setting)
{
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    return url;
}

}
