#include "shell/QuitDeadline.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

// The way out waits for every pool whose workers may still use the program's
// statics, the log's own pool as much as the global one.
class TestQuitDeadline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitsForEveryPool();
};

void TestQuitDeadline::waitsForEveryPool()
{
    QThreadPool logPool;
    QSemaphore release;
    logPool.start([&release] { release.acquire(); });

    QVERIFY(QuitDeadline::workersFinished({QThreadPool::globalInstance()}));
    QVERIFY(!QuitDeadline::workersFinished({QThreadPool::globalInstance(), &logPool}));

    release.release();
    QVERIFY(QuitDeadline::workersFinished({QThreadPool::globalInstance(), &logPool}));
}

QTEST_GUILESS_MAIN(TestQuitDeadline)
#include "tst_quit_deadline.moc"
