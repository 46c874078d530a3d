#include "data/StateStore.h"

#include "data/AppDataPaths.h"
#include "data/JsonFile.h"
#include "platform/AtomicFile.h"
#include "platform/StorageCategory.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <cstring>

namespace StateStore {

namespace {

// What the file holds; {} when it is missing or cannot be used.
QJsonObject storedAt(const QString &path)
{
    const JsonFile::Read current = JsonFile::readPath(path, JsonFile::TopLevel::Object);
    return current.state == JsonFile::State::Good ? current.value.toObject() : QJsonObject();
}

QJsonObject laidOver(QJsonObject object, const QJsonObject &fields)
{
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The fields asked for and not yet on disk, by the file's path. One worker at a time
// writes them: each write reads the file again and lays every pending field over it,
// so later choices win and no key another writer added is lost.
class PendingWrites
{
public:
    static PendingWrites &instance()
    {
        static PendingWrites pending;
        return pending;
    }

    void add(const QString &path, const QString &key, const QJsonValue &value)
    {
        QMutexLocker lock(&m_mutex);
        m_fields[path].insert(key, value);
        if (std::exchange(m_writing, true))
            return;
        // The global pool is the one the program waits for on its way out.
        QThreadPool::globalInstance()->start([this] { writeAll(); });
    }

    // What is on disk with the pending fields laid over it. The file is read under
    // the lock: a write that lands meanwhile cannot forget its fields between this
    // read of the older file and their overlay.
    QJsonObject read(const QString &path)
    {
        QMutexLocker lock(&m_mutex);
        return laidOver(storedAt(path), m_fields.value(path));
    }

    void wait()
    {
        QMutexLocker lock(&m_mutex);
        while (m_writing)
            m_idle.wait(&m_mutex);
    }

private:
    void writeAll()
    {
        QMutexLocker lock(&m_mutex);
        while (!m_fields.isEmpty()) {
            const QString path = m_fields.constBegin().key();
            const QJsonObject fields = m_fields.constBegin().value();
            lock.unlock();
            write(path, fields);
            lock.relock();
            forgetWritten(path, fields);
        }
        m_writing = false;
        m_idle.wakeAll();
    }

    // A field asked for again while its write ran stays pending with its newer value.
    void forgetWritten(const QString &path, const QJsonObject &written)
    {
        auto it = m_fields.find(path);
        if (it == m_fields.end())
            return;
        for (auto field = written.constBegin(); field != written.constEnd(); ++field)
            if (it->value(field.key()) == field.value())
                it->remove(field.key());
        if (it->isEmpty())
            m_fields.erase(it);
    }

    static void write(const QString &path, const QJsonObject &fields)
    {
        // A failed write is logged once per spell of failures; the next change simply
        // tries again.
        static std::atomic<bool> failureSaid{false};
        if (JsonFile::writePath(path, laidOver(storedAt(path), fields))) {
            failureSaid = false;
            return;
        }
        if (!failureSaid.exchange(true)) {
            const auto failure = AtomicFile::lastFailure();
            qCWarning(lcStorage, "Couldn't save %s (%s); the window's tab and period are not remembered",
                     qUtf8Printable(fileName),
                     failure && failure->error ? std::strerror(failure->error) : "unknown cause");
        }
    }

    QMutex m_mutex;
    QWaitCondition m_idle;
    QHash<QString, QJsonObject> m_fields;
    bool m_writing = false;
};

QJsonObject storedObject()
{
    return PendingWrites::instance().read(AppDataPaths::filePath(fileName));
}

} // namespace

std::optional<QJsonValue> readField(const QString &key)
{
    const QJsonObject object = storedObject();
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    return it.value();
}

Period loadPeriod()
{
    const auto value = readField(periodKey);
    if (!value || !value->isString())
        return Period::all;
    return PeriodInfo::fromRawValue(value->toString()).value_or(Period::all);
}

void writeField(const QString &key, const QJsonValue &value)
{
    // The path is taken here: a data folder that changes later (a test's home) never
    // receives a write meant for the one of the moment.
    const QString path = AppDataPaths::filePath(fileName);
    if (path.isEmpty())
        return;
    PendingWrites::instance().add(path, key, value);
}

void waitForWrites()
{
    PendingWrites::instance().wait();
}

} // namespace StateStore
