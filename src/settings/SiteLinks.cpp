/*
 * Turns three build-time strings into checked addresses and derives links from them. Raw text
 * passes through from(), which drops what does not fit, so the other methods only test for empty.
 * Page links and their short display form share page(), which keeps the shown path equal to the
 * opened one.
 */
#include "settings/SiteLinks.h"

#include "platform/WebAddress.h"

#include <QRegularExpression>

#ifndef HOURLOOM_SITE_URL
// QStringLiteral accepts only a string literal, so a value given at build time must include its
// quotes.
#define HOURLOOM_SITE_URL ""
#endif
#ifndef HOURLOOM_SUPPORT_EMAIL
#define HOURLOOM_SUPPORT_EMAIL ""
#endif
#ifndef HOURLOOM_DEVELOPMENT_FUND_URL
#define HOURLOOM_DEVELOPMENT_FUND_URL ""
#endif

namespace {

// One plain mailbox: nothing that would add recipients, headers or a body to the link.
QString mailbox(const QString &setting)
{
    // Anchored at both ends, so a comma, a space, a question mark or a second @ makes the whole
    // setting fail instead of being cut off.
    static const QRegularExpression shape(QStringLiteral(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)"));
    const QString address = setting.trimmed();
    return shape.match(address).hasMatch() ? address : QString();
}

}

SiteLinks SiteLinks::configured()
{
    return from(QStringLiteral(HOURLOOM_SITE_URL), QStringLiteral(HOURLOOM_SUPPORT_EMAIL),
                QStringLiteral(HOURLOOM_DEVELOPMENT_FUND_URL));
}

SiteLinks SiteLinks::from(const QString &site, const QString &supportEmail, const QString &fund)
{
    return {WebAddress::httpOnly(site), mailbox(supportEmail), WebAddress::httpOnly(fund)};
}

QUrl SiteLinks::page(const QString &path) const
{
    // Without this check setPath() would turn an empty site into a relative, non-empty URL.
    if (site.isEmpty())
        return {};
    QUrl url = site;
    QString base = url.path();
    // Avoids a double slash: a base path of "/shop/" with "/support" becomes "/shop/support". The
    // given path must bring its own leading slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl SiteLinks::mail() const
{
    return supportEmail.isEmpty() ? QUrl() : QUrl(QStringLiteral("mailto:") + supportEmail);
}

QString SiteLinks::shortAddress(const QString &path) const
{
    if (site.isEmpty())
        return {};
    QString host = site.host();
    // QUrl keeps host names in lower case, so one spelling of the prefix is enough.
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host + page(path).path();
}
