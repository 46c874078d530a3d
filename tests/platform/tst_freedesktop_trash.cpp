/*
 * Moves a real file to the trash and checks the outcome reported for it, then does the same with a
 * path that does not exist. Both tests work below a temporary root, and a failure has to carry a
 * text that can be shown.
 */
#include "platform/FreedesktopTrash.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestFreedesktopTrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void movedItemReportsItsNewPlace();
    void missingItemFailsWithAReason();
};

void TestFreedesktopTrash::movedItemReportsItsNewPlace()
{
    TestEnvironment env;
    const QString app = env.root() + QStringLiteral("/Applications/Hourloom.AppImage");
    QVERIFY(QDir().mkpath(QFileInfo(app).absolutePath()));
    QFile f(app);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    FreedesktopTrash trash;
    const TrashOutcome outcome = trash.moveToTrash(app);
    QVERIFY2(outcome.moved, qPrintable(outcome.errorText));
    QVERIFY(!QFileInfo::exists(app));
    QVERIFY(!outcome.newLocation.isEmpty());
    QVERIFY(QFileInfo::exists(outcome.newLocation));
    // The new place is under the test's root too, so the file did not end up in the trash of
    // whoever runs the tests.
    QVERIFY(outcome.newLocation.startsWith(env.root()));
}

void TestFreedesktopTrash::missingItemFailsWithAReason()
{
    TestEnvironment env;
    FreedesktopTrash trash;
    const TrashOutcome outcome = trash.moveToTrash(env.root() + QStringLiteral("/nothing-here"));
    QVERIFY(!outcome.moved);
    QVERIFY(!outcome.errorText.isEmpty());
}

QTEST_GUILESS_MAIN(TestFreedesktopTrash)
#include "tst_freedesktop_trash.moc"
