/*
 * Keeps what it is handed in public fields and plays the user's reply through the stored handler.
 */
#include "support/FakeNotificationCenter.h"

FakeNotificationCenter::FakeNotificationCenter() { UserNotificationCenter::setSharedForTesting(this); }
FakeNotificationCenter::~FakeNotificationCenter() { UserNotificationCenter::setSharedForTesting(nullptr); }

void FakeNotificationCenter::setNotificationCategories(const QList<NotificationCategory> &list)
{
    categories = list;
    ++categoryRegistrations;
}

void FakeNotificationCenter::add(const NotificationRequest &request)
{
    posted << request;
    // Two posts with one identifier leave two entries in `posted` but only the later one in
    // `visible`.
    visible.insert(request.identifier, request);
}

void FakeNotificationCenter::requestAuthorization(std::function<void(bool granted)> done)
{
    ++authorizationRequests;
    // Answers before requestAuthorization() returns, so the caller's state must be ready by then.
    if (done)
        done(grant);
}

void FakeNotificationCenter::setResponseHandler(ResponseHandler handler) { m_handler = std::move(handler); }

void FakeNotificationCenter::respond(const QString &action, const QString &category)
{
    if (m_handler)
        m_handler(action, category);
}
