/*
 * Fetches a JSON feed on request, compares its version with the running one and shows the outcome
 * in an alert. A check turns the can-check state off, and the reply's finish turns it on again, so
 * requests never overlap. Failures, an unreadable feed, a newer version and no newer version each
 * end in one alert.
 */
#include "shell/FeedUpdater.h"

#include "kit/BrandAlert.h"
#include "platform/AppInfo.h"
#include "platform/DesktopOpen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QVersionNumber>

#ifndef HOURLOOM_UPDATE_FEED
#define HOURLOOM_UPDATE_FEED ""
#endif

namespace {

constexpr int kTransferTimeoutMs = 15000;
constexpr qint64 kMaxFeedBytes = 64 * 1024;

void showResult(const QString &text, const QString &informative, const QUrl &download = {})
{
    // The version and the network's error text come from the server: the alert shows them as plain text.
    auto *box = new BrandAlert(text, informative);
    if (download.isValid()) {
        QPushButton *get = box->addButton(QStringLiteral("Download"), BrandAlert::Role::Accept);
        box->addButton(QStringLiteral("Later"), BrandAlert::Role::Cancel);
        box->setDefaultButton(get);
        QObject::connect(get, &QPushButton::clicked, box, [download] { DesktopOpen::url(download); });
    } else {
        box->setDefaultButton(box->addButton(QStringLiteral("OK"), BrandAlert::Role::Accept));
    }
    box->present();
}

}

FeedUpdater::FeedUpdater(const QUrl &feed, QObject *parent)
    : Updater(parent)
    , m_feed(feed)
{
    // Only a feed reached over https (or a file on this computer) can be trusted
    // to name the download.
    if (m_feed.isValid() && (m_feed.scheme() == QLatin1String("https") || m_feed.isLocalFile())) {
        m_network = new QNetworkAccessManager(this);
        // Set together with the network manager, so a true can-check state also means that
        // m_network is not null, which checkForUpdates() relies on.
        m_canCheck = true;
    }
}

QUrl FeedUpdater::configuredFeed()
{
    return QUrl(QStringLiteral(HOURLOOM_UPDATE_FEED));
}

void FeedUpdater::setCanCheck(bool canCheck)
{
    if (canCheck == m_canCheck)
        return;
    m_canCheck = canCheck;
    Q_EMIT canCheckForUpdatesChanged(canCheck);
}

void FeedUpdater::checkForUpdates()
{
    if (!m_canCheck)
        return;
    // Turned off before the request starts, so a second call returns early until finish() runs.
    setCanCheck(false);
    QNetworkRequest request(m_feed);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void FeedUpdater::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    // Comes before the error test, so a failed check can be tried again too.
    setCanCheck(true);
    if (reply->error() != QNetworkReply::NoError) {
        showResult(QStringLiteral("Couldn't check for updates"), reply->errorString());
        return;
    }
    // A feed longer than the limit is cut off and no longer parses; the object is then empty, and
    // so is the version, which leads to the "could not be read" alert below.
    const QJsonObject feed = QJsonDocument::fromJson(reply->read(kMaxFeedBytes)).object();
    const QString latest = feed.value(QStringLiteral("version")).toString();
    const QUrl download(feed.value(QStringLiteral("url")).toString());
    if (latest.isEmpty()) {
        showResult(QStringLiteral("Couldn't check for updates"), QStringLiteral("The update information could not be read."));
        return;
    }
    // Versions compare number by number, not as text: 2.10.0 is newer than 2.9.0.
    if (QVersionNumber::fromString(latest) > QVersionNumber::fromString(AppInfo::version())) {
        const bool safeLink = download.scheme() == QLatin1String("https");
        // Without an https link the new version is still announced, but the empty URL leaves the
        // alert with just an OK button.
        showResult(QStringLiteral("Hourloom %1 is available").arg(latest), QStringLiteral("You have %1.").arg(AppInfo::version()),
                   safeLink ? download : QUrl());
        return;
    }
    showResult(QStringLiteral("You're up to date"), QStringLiteral("Hourloom %1 is the newest version.").arg(AppInfo::version()));
}
