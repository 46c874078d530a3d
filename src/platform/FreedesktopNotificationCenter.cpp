/*
 * Posts notices to the desktop's notification service over D-Bus without blocking, and routes
 * clicks on them back to one handler. A request goes from add() into the slot of its identifier,
 * waits there until the service's capabilities are known, and is sent by sendWaiting();
 * notifyAnswered() then stores the id the service gave. The slot leads from identifier to server
 * id, and m_identifierById leads back for incoming signals, so both must change together.
 * Categories should be set before a notice that uses them is sent, as its buttons are built at
 * that moment.
 */
#include "platform/FreedesktopNotificationCenter.h"

#include "platform/AppInfo.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace {

// Let the desktop choose how long a notice stays.
constexpr int kServerDefaultTimeout = -1;

// Compared as written with the strings the service returns from GetCapabilities.
const QString kActionsCapability = QStringLiteral("actions");
const QString kBodyMarkupCapability = QStringLiteral("body-markup");
const QString kSoundCapability = QStringLiteral("sound");

} // namespace

UserNotificationCenter &UserNotificationCenter::linuxBackend()
{
    static FreedesktopNotificationCenter center(QDBusConnection::sessionBus());
    return center;
}

FreedesktopNotificationCenter::FreedesktopNotificationCenter(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // The signals are broadcast to every listener; naming the service makes the
    // bus deliver only those sent by the current owner of the name.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    // Server ids and capabilities hold only for one running service, so a change of owner has to
    // be noticed.
    auto *watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &FreedesktopNotificationCenter::onServiceOwnerChanged);
}

void FreedesktopNotificationCenter::setNotificationCategories(const QList<NotificationCategory> &categories)
{
    m_categories = categories;
}

void FreedesktopNotificationCenter::setResponseHandler(ResponseHandler handler)
{
    m_handler = std::move(handler);
}

void FreedesktopNotificationCenter::add(const NotificationRequest &request)
{
    if (!m_bus.isConnected() || request.identifier.isEmpty())
        return;
    // A request still waiting under the same identifier is replaced, so of several quick posts
    // only the latest is sent.
    m_slots[request.identifier].waiting = request;
    // Posting again moves the identifier to the end, which keeps the list free of duplicates and
    // in the order of the latest posts.
    m_postOrder.removeOne(request.identifier);
    m_postOrder.append(request.identifier);
    if (m_capabilitiesState == Capabilities::Known)
        sendWaiting(request.identifier);
    else
        askCapabilities();
}

void FreedesktopNotificationCenter::requestAuthorization(std::function<void(bool granted)> done)
{
    if (!done)
        done = [](bool) {};
    if (!m_bus.isConnected()) {
        // Answered from the event loop, as the real reply is, so the callback does not run before
        // this method has returned.
        QTimer::singleShot(0, this, [done] { done(false); });
        return;
    }
    // Permission counts as granted when the service answers at all.
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("GetServerInformation"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [done](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        done(!w->isError());
    });
}

void FreedesktopNotificationCenter::askCapabilities()
{
    // Posts that arrive while the question is out just wait in their slots; one answer serves them
    // all.
    if (m_capabilitiesState != Capabilities::Unknown)
        return;
    m_capabilitiesState = Capabilities::Asking;
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &FreedesktopNotificationCenter::capabilitiesAnswered);
}

void FreedesktopNotificationCenter::capabilitiesAnswered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<QStringList> reply = *call;
    if (reply.isError()) {
        // No service: what waits is dropped, and the next post asks again.
        m_capabilitiesState = Capabilities::Unknown;
        // Only the waiting content is dropped. The identifiers stay in m_postOrder, which is
        // harmless because sendWaiting() skips a slot with nothing to send.
        for (Slot &slot : m_slots)
            slot.waiting.reset();
        return;
    }
    m_capabilities = reply.value();
    m_capabilitiesState = Capabilities::Known;
    // Notices that waited for the answer go out in the order they were posted.
    for (const QString &identifier : QStringList(m_postOrder))
        sendWaiting(identifier);
}

void FreedesktopNotificationCenter::sendWaiting(const QString &identifier)
{
    Slot &slot = m_slots[identifier];
    // One call at a time for each identifier: until the first answer brings a server id, a second
    // call could not replace the first notice and would put up another beside it.
    if (slot.inFlight || !slot.waiting)
        return;
    const NotificationContent content = slot.waiting->content;
    // Emptied before the call goes out, so that whatever is in waiting afterwards is a newer post
    // that notifyAnswered() has yet to send.
    slot.waiting.reset();
    slot.inFlight = true;

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Notify takes its arguments by position: application name, id to replace, icon, summary,
    // body, actions, hints, timeout. The title thus fills the application name and the subtitle
    // the summary. A server id of 0 asks for a new notice; another value replaces the one on
    // screen.
    call << content.title << slot.serverId << AppInfo::applicationId() << content.subtitle << bodyFor(content.body)
         << actionsFor(content.categoryIdentifier) << hintsFor(content) << kServerDefaultTimeout;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // Carried along with the call because the slot may hold a newer request by the time the answer
    // comes; the category stored must be that of the notice shown.
    const QString category = content.categoryIdentifier;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, identifier, category](QDBusPendingCallWatcher *w) {
        notifyAnswered(identifier, category, w);
    });
}

void FreedesktopNotificationCenter::notifyAnswered(const QString &identifier, const QString &category,
                                                   QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    Slot &slot = m_slots[identifier];
    slot.inFlight = false;
    const QDBusPendingReply<uint> reply = *call;
    if (!reply.isError() && reply.value() != 0) {
        // The service may answer with another id than the one to be replaced. If the slot held 7
        // and the answer is 9, the entry for 7 is removed before 9 is stored, so that no stale id
        // leads to this slot.
        if (slot.serverId != reply.value())
            forgetServerId(slot.serverId);
        slot.serverId = reply.value();
        slot.category = category;
        m_identifierById.insert(slot.serverId, identifier);
    }
    // Runs after a failed call as well, so a newer post is still sent; the failed notice itself is
    // not tried again.
    sendWaiting(identifier);
}

QStringList FreedesktopNotificationCenter::actionsFor(const QString &category) const
{
    // The list is flat, a key followed by its label, so entries must be added in pairs. A service
    // without action support gets none.
    QStringList actions;
    if (category.isEmpty() || !m_capabilities.contains(kActionsCapability))
        return actions;
    for (const NotificationCategory &c : m_categories) {
        if (c.identifier != category)
            continue;
        // A plain click is routed too, by the notice's category.
        actions << kDefaultActionIdentifier << QString();
        for (const NotificationAction &a : c.actions)
            actions << a.identifier << a.title;
    }
    return actions;
}

QVariantMap FreedesktopNotificationCenter::hintsFor(const NotificationContent &content) const
{
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), AppInfo::applicationId());
    // Silence is requested whatever the service supports, while a sound is named only if the
    // service says it can play one.
    if (!content.sound)
        hints.insert(QStringLiteral("suppress-sound"), true);
    else if (m_capabilities.contains(kSoundCapability))
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    return hints;
}

QString FreedesktopNotificationCenter::bodyFor(const QString &body) const
{
    // Names in a body come from outside; where the service reads markup they must
    // show as written, never as tags.
    return m_capabilities.contains(kBodyMarkupCapability) ? body.toHtmlEscaped() : body;
}

void FreedesktopNotificationCenter::onActionInvoked(uint id, const QString &actionKey)
{
    // Answers to other programs' notices arrive here too.
    const auto it = m_identifierById.constFind(id);
    // The id is looked up first, so an unknown one ends here without creating a slot.
    if (it == m_identifierById.constEnd() || !m_handler)
        return;
    m_handler(actionKey, m_slots.value(*it).category);
}

void FreedesktopNotificationCenter::onNotificationClosed(uint id, uint)
{
    // Once closed, an id can no longer be replaced; forgetting it makes the next post under that
    // identifier a new notice.
    forgetServerId(id);
}

void FreedesktopNotificationCenter::forgetServerId(uint id)
{
    const auto it = m_identifierById.find(id);
    if (it == m_identifierById.end())
        return;
    Slot &slot = m_slots[*it];
    // The slot's id is cleared only if it is still this one, so removing an old id cannot wipe out
    // a newer one.
    if (slot.serverId == id)
        slot.serverId = 0;
    m_identifierById.erase(it);
}

void FreedesktopNotificationCenter::onServiceOwnerChanged()
{
    // A new service knows none of the old ids and may offer other capabilities.
    m_identifierById.clear();
    // Waiting requests and inFlight are left alone: calls already out still get an answer or an
    // error, and notifyAnswered() clears the flag then.
    for (Slot &slot : m_slots)
        slot.serverId = 0;
    // While a question is out the state stays Asking, since its answer will settle it; going back
    // to Unknown would let the next post ask a second time.
    if (m_capabilitiesState == Capabilities::Known)
        m_capabilitiesState = Capabilities::Unknown;
}
