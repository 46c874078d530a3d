/*
 * Checks that showing a file asks the desktop's file manager over D-Bus, and that its folder is
 * opened instead when no file manager answers. Each test passes a lambda that collects the URLs to
 * open, so nothing is really launched. The fake manager holds the well-known bus name just as long
 * as it lives, which is why the fallback test simply creates none.
 */
#include "platform/FreedesktopDesktopActions.h"

#include <QDBusConnection>
#include <QTest>

// A file manager on its own connection to the private session bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    FakeFileManager() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-file-manager")) {}
    ~FakeFileManager() override
    {
        // Gives the name up again, so a later test in this process finds no file manager on the
        // bus.
        m_bus.unregisterService("org.freedesktop.FileManager1");
        QDBusConnection::disconnectFromBus("fake-file-manager");
    }
    bool start()
    {
        // The object goes up before the name, so a caller that sees the name also finds the object
        // behind it.
        return m_bus.registerObject("/org/freedesktop/FileManager1", this, QDBusConnection::ExportAllSlots)
               && m_bus.registerService("org.freedesktop.FileManager1");
    }

    QList<QStringList> shown;
    QStringList startupIds;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        shown << uris;
        startupIds << startupId;
    }

private:
    QDBusConnection m_bus;
};

class TestDesktopActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheFileThroughTheFileManager();
    void withoutFileManagerOpensTheFolder();
    void opensTheFile();
};

void TestDesktopActions::showsTheFileThroughTheFileManager()
{
    FakeFileManager manager;
    QVERIFY(manager.start());
    QList<QUrl> opened;
    FreedesktopDesktopActions actions(QDBusConnection::sessionBus(), [&](const QUrl &url) { opened << url; });
    actions.showInFolder(QStringLiteral("/tmp/Invoices 2025/INV-0001.pdf"));
    QTRY_COMPARE(manager.shown.size(), 1);
    // The path travels as a file URI, with the space in "Invoices 2025" encoded as %20.
    QCOMPARE(manager.shown.first(), QStringList{"file:///tmp/Invoices%202025/INV-0001.pdf"});
    QCOMPARE(manager.startupIds, QStringList{QString()});
    // Leaves time for a late fallback; the folder must not open as well once the manager has been
    // asked.
    QTest::qWait(50);
    QVERIFY(opened.isEmpty());
}

void TestDesktopActions::withoutFileManagerOpensTheFolder()
{
    QList<QUrl> opened;
    FreedesktopDesktopActions actions(QDBusConnection::sessionBus(), [&](const QUrl &url) { opened << url; });
    actions.showInFolder(QStringLiteral("/tmp/Invoices 2025/INV-0001.pdf"));
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), QUrl::fromLocalFile("/tmp/Invoices 2025"));
}

void TestDesktopActions::opensTheFile()
{
    QList<QUrl> opened;
    FreedesktopDesktopActions actions(QDBusConnection::sessionBus(), [&](const QUrl &url) { opened << url; });
    actions.openFile(QStringLiteral("/tmp/a b.pdf"));
    // Compared without waiting, so openFile has to call the opener before it returns.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.pdf")});
}

QTEST_GUILESS_MAIN(TestDesktopActions)
#include "tst_desktop_actions_dbus.moc"
