#pragma once

#include <QString>
#include <QUrl>

// The addresses the About and Account tabs send the user to: pages of the
// product's web site and the support mailbox, fixed when the program is built
// (-DHOURLOOM_SITE_URL=https://…, -DHOURLOOM_SUPPORT_EMAIL=…). An address left
// empty gives an empty URL, and its button stays disabled.
struct SiteLinks
{
    QUrl site;            // http(s) with a host, or empty
    QString supportEmail; // or empty
    QUrl fund;            // the development-fund page when configured on its own, else empty

    // From the build settings.
    static SiteLinks configured();
    // From raw settings: a site that is not http(s) with a host, or an address
    // that is not one mailbox, is dropped.
    static SiteLinks from(const QString &site, const QString &supportEmail, const QString &fund = QString());

    QUrl page(const QString &path) const; // the site's address with `path` appended
    QUrl mail() const;                    // "mailto:" + the support address
    QUrl help() const { return page(QStringLiteral("/support")); }
    QUrl pitchIn() const { return page(QStringLiteral("/pitch-in")); }
    // The same page as the tray panel's Development Fund row.
    QUrl fundPage() const { return fund.isEmpty() ? page(QStringLiteral("/fund")) : fund; }
    QUrl manage() const { return page(QStringLiteral("/manage")); }
    // The site's bare domain and the path, without the scheme: "hourloom.app/pitch-in".
    QString shortAddress(const QString &path) const;
};
