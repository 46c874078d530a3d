#pragma once

#include "platform/Updater.h"

#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// This platform's updater: it reads a small JSON feed ({"version", "url"}) whose
// address is fixed at build time. Without an https feed address it can never
// check. It installs nothing: a newer version is offered as an https link.
class FeedUpdater final : public Updater
{
    Q_OBJECT
public:
    explicit FeedUpdater(const QUrl &feed, QObject *parent = nullptr);
    static QUrl configuredFeed();

    bool canCheckForUpdates() const override { return m_canCheck; }
    void checkForUpdates() override;

private:
    void setCanCheck(bool canCheck);
    void finish(QNetworkReply *reply);

    QUrl m_feed;
    QNetworkAccessManager *m_network = nullptr;
    bool m_canCheck = false;
};
