/*
 * Finds the running applications that match a table of bundle identifier prefixes and asks the
 * consent backend about each one. The list is gathered on the caller's thread and handed by value
 * to a pool thread, which asks one question at a time and delivers all the answers together
 * through a future.
 */
#include "tracker/AutomationPrimer.h"

#include "platform/ConsentBackend.h"
#include "platform/RunningApplications.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace AutomationPrimer {

namespace {
struct Candidate
{
    QString label;
    QString bundleID;
};

// Compares case-sensitively with lower-case prefixes, so the caller must lower the identifier
// first. The pointer leads into the static table; nullptr means unsupported.
const Target *targetFor(const QString &id)
{
    for (const Target &target : appleEventTargets()) {
        for (const QString &prefix : target.prefixes) {
            if (id.startsWith(prefix))
                return &target;
        }
    }
    return nullptr;
}

QList<Candidate> collectRunning(RunningApplications &apps)
{
    QList<Candidate> collected;
    QStringList seen;
    const QList<RunningApplication> running = apps.list();
    for (const RunningApplication &app : running) {
        if (app.bundleIdentifier.isEmpty())
            continue;
        const QString id = app.bundleIdentifier.toLower();
        const Target *target = targetFor(id);
        // Duplicates are judged by the whole identifier: two instances of one application give one
        // question, while two identifiers under the same target are both kept.
        if (!target || seen.contains(id))
            continue;
        seen << id;
        collected.append({target->label, id});
    }
    return collected;
}

QList<Result> askEach(ConsentBackend &consent, const QList<Candidate> &candidates)
{
    QList<Result> results;
    for (const Candidate &candidate : candidates) {
        const QByteArray address = candidate.bundleID.toUtf8();
        const bool granted =
            !address.isEmpty() && consent.determinePermissionToAutomate(address, /*askUserIfNeeded=*/true);
        results.append({candidate.label, candidate.bundleID, granted});
    }
    return results;
}
}

const QList<Target> &appleEventTargets()
{
    static const QList<Target> targets = {
        {QStringLiteral("Logic Pro"), {QStringLiteral("com.apple.logic"), QStringLiteral("com.apple.mobilelogic")}},
        {QStringLiteral("Final Cut Pro"), {QStringLiteral("com.apple.finalcut")}},
        {QStringLiteral("Photoshop"), {QStringLiteral("com.adobe.photoshop")}},
        {QStringLiteral("Illustrator"), {QStringLiteral("com.adobe.illustrator")}},
        {QStringLiteral("InDesign"), {QStringLiteral("com.adobe.indesign")}},
    };
    return targets;
}

// `consent` is used on the pool thread after this returns, so it must outlive the task; `apps` is
// used only during the call. With nothing to ask, the future is already finished and holds an
// empty list.
QFuture<QList<Result>> primeRunningApps(RunningApplications &apps, ConsentBackend &consent)
{
    const QList<Candidate> candidates = collectRunning(apps);
    if (candidates.isEmpty())
        return QtFuture::makeReadyFuture(QList<Result>());

    // QPromise can only be moved; the shared pointer lets the task be copied and keeps the promise
    // alive until it is done.
    auto promise = std::make_shared<QPromise<QList<Result>>>();
    QFuture<QList<Result>> future = promise->future();
    promise->start();
    // A consent question can block until the user answers: never on the UI thread.
    QThreadPool::globalInstance()->start([promise, candidates, &consent] {
        promise->addResult(askEach(consent, candidates));
        promise->finish();
    });
    return future;
}

} // namespace AutomationPrimer
