#include "clients/SettingsClientsTab.h"
#include "dashboard/BarGraphView.h"
#include "dashboard/CompanionCard.h"
#include "dashboard/GroupingSwitch.h"
#include "data/ClientsStore.h"
#include "data/YourTimeMode.h"
#include "kit/LinkButton.h"
#include "kit/ViewportAccessible.h"
#include "projects/ProjectInspector.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/MainPane.h"
#include "shell/SettingsPages.h"
#include "shell/SettingsWindow.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/FakeUserServices.h"
#include "support/RealisticDataFolder.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2025, 3, 14);

// What changes in the data folder while the keyboard rests on a stop.
enum class Change {
    session, // the tracker appends a row: a new session, then more time for a known one
    invoice, // another window marks an invoice paid or unpaid
    client,  // another window adds a client
};

// Where the keyboard walks: a tab's screen, the Dashboard's details beside it, the
// Settings window's Clients tab, or the project inspector over the board.
enum class Surface { screen, details, clients, inspector };

// A screen shown the way the program shows it, over a realistic data folder.
struct Screen
{
    std::unique_ptr<ContentView> content;
    std::unique_ptr<SettingsWindow> settings;
    QWidget *window = nullptr;
    QWidget *area = nullptr; // where the walk's stops are
};

QString nameOf(QWidget *w)
{
    const QAccessibleInterface *iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool isStop(const QWidget *w, const QWidget *window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled();
}

// The place of `w` among the window's stops of its own kind, in Tab order.
qsizetype placeOf(QWidget *w)
{
    QWidget *window = w->window();
    qsizetype place = 0;
    for (QWidget *at = window->nextInFocusChain(); at && at != window; at = at->nextInFocusChain()) {
        if (at == w)
            return place;
        if (isStop(at, window) && at->metaObject() == w->metaObject())
            ++place;
    }
    return -1;
}

// Where the keyboard is, as the check compares it before and after new data.
struct Place
{
    QPointer<QWidget> widget;
    QString name;
    QByteArray kind;
    qsizetype place = -1;

    static Place now()
    {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return {};
        return {w, nameOf(w), w->metaObject()->className(), placeOf(w)};
    }
    bool sameAs(const Place &before) const
    {
        if (!widget)
            return false;
        if (widget == before.widget)
            return true;
        return kind == before.kind && (name == before.name || place == before.place);
    }
    QString describe() const
    {
        return kind.isEmpty() ? u"(nothing)"_s : u"%1 \"%2\" #%3"_s.arg(QLatin1String(kind), name).arg(place);
    }
};

// A stop's kind for sampling: rows of one list are one kind, the same button in another
// part of the screen is another.
QByteArray kindOf(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return QByteArray(w->metaObject()->className()) + '/' + (parent ? parent->metaObject()->className() : "");
}

void settle(AppContext &context)
{
    // Two quiet spells in a row: derivations applied, and what they posted has run.
    for (int round = 0; round < 2; ++round) {
        QTRY_VERIFY(!context.sessionLog.busy() && context.sessionLog.pool().activeThreadCount() == 0);
        QTest::qWait(40);
    }
}

class DataFolderEdits
{
public:
    explicit DataFolderEdits(const TestEnvironment &env) : m_env(env)
    {
        const QJsonArray rows = QJsonDocument::fromJson(env.readDataFile(u"sessions.json"_s))["sessions"].toArray();
        m_known = rows.last()["project"].toString();
    }

    // The session that gets more time on every other change.
    void setKnown(const QString &name) { m_known = name; }

    void apply(Change change)
    {
        ++m_step;
        switch (change) {
        case Change::session: {
            const QString name = m_step % 2 ? u"Loose end %1"_s.arg(m_step) : m_known;
            QVERIFY(FakeTracker(m_env.dataDir())
                        .appendRow({{"project", name}, {"date", kToday.toString(Qt::ISODate)}, {"duration", 900 * m_step}}));
            break;
        }
        case Change::invoice: {
            QJsonArray invoices = QJsonDocument::fromJson(m_env.readDataFile(u"invoices.json"_s)).array();
            QJsonObject invoice = invoices.at(m_step % invoices.size()).toObject();
            invoice["status"] = invoice["status"].toString().compare(u"paid"_s, Qt::CaseInsensitive) ? u"paid"_s
                                                                                                      : u"unpaid"_s;
            invoices.replace(m_step % invoices.size(), invoice);
            QVERIFY(m_env.writeDataFile(u"invoices.json"_s, QJsonDocument(invoices).toJson()));
            break;
        }
        case Change::client:
            QCOMPARE(ClientsStore::createClient(u"Client %1"_s.arg(m_step)), ClientsStore::CreateResult::created);
            break;
        }
    }

private:
    const TestEnvironment &m_env;
    QString m_known;
    int m_step = 0;
};

void activated(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The details of the first project bar that opens a planned project's inspector.
void openDetails(AppContext &context, QWidget *screen)
{
    auto *grouping = screen->findChild<GroupingSwitch *>();
    grouping->segment(TimeGrouping::projects)->click();
    settle(context);
    BarGraphView *bars = nullptr;
    QTRY_VERIFY((bars = screen->findChild<BarGraphView *>()) && !bars->rows().isEmpty());
    auto *card = screen->findChild<CompanionCard *>();
    for (BarGraphRow *row : bars->rows()) {
        row->click();
        if (QTest::qWaitFor([card] { return card->isVisible(); }, 500) && card->inspectButton())
            return;
    }
    QFAIL("no bar opens a planned project");
}

} // namespace

// The tracker writes while a keyboard user works through a screen: wherever the
// keyboard rests, the refresh that follows leaves it on the same control or the one
// that took its place, never nowhere.
class TestFocusAfterDataChange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keyboardStaysWhereItWas_data();
    void keyboardStaysWhereItWas();

private:
    FakeUserServices m_services; // the welcome wizard asks about the agent
};

void TestFocusAfterDataChange::initTestCase()
{
    QAccessible::setActive(true);
    ViewportAccessible::install();
}

void TestFocusAfterDataChange::keyboardStaysWhereItWas_data()
{
    QTest::addColumn<AppTab>("tab");
    QTest::addColumn<Surface>("surface");
    QTest::addColumn<YourTimeMode>("mode");
    QTest::addColumn<Change>("change");

    const Surface screen = Surface::screen;
    QTest::newRow("dashboard, orbs") << AppTab::dashboard << screen << YourTimeMode::orbs << Change::session;
    QTest::newRow("dashboard, bars") << AppTab::dashboard << screen << YourTimeMode::bars << Change::session;
    QTest::newRow("dashboard, luminous") << AppTab::dashboard << screen << YourTimeMode::luminous << Change::session;
    QTest::newRow("dashboard, details open") << AppTab::dashboard << Surface::details << YourTimeMode::bars
                                             << Change::session;
    QTest::newRow("insights") << AppTab::insights << screen << YourTimeMode::orbs << Change::session;
    QTest::newRow("projects") << AppTab::projects << screen << YourTimeMode::orbs << Change::session;
    QTest::newRow("project inspector") << AppTab::projects << Surface::inspector << YourTimeMode::orbs
                                       << Change::session;
    QTest::newRow("finance") << AppTab::finance << screen << YourTimeMode::orbs << Change::invoice;
    QTest::newRow("invoices") << AppTab::invoices << screen << YourTimeMode::orbs << Change::invoice;
    QTest::newRow("archive") << AppTab::archive << screen << YourTimeMode::orbs << Change::session;
    QTest::newRow("settings, clients") << AppTab::dashboard << Surface::clients << YourTimeMode::orbs
                                       << Change::client;
}

void TestFocusAfterDataChange::keyboardStaysWhereItWas()
{
    QFETCH(AppTab, tab);
    QFETCH(Surface, surface);
    QFETCH(YourTimeMode, mode);
    QFETCH(Change, change);

    TestEnvironment env;
    FakeClock clock(QDateTime(kToday, QTime(12, 0)));
    QVERIFY(RealisticDataFolder::write(env, kToday, 600));
    AppContext &context = AppContext::process();
    context.preferences.setYourTimeMode(mode);
    DataFolderEdits edits(env);
    Screen screen;
    if (surface == Surface::clients) {
        for (const QString &name : {u"Acme"_s, u"Globex"_s, u"Initech"_s})
            QCOMPARE(ClientsStore::createClient(name), ClientsStore::CreateResult::created);
        context.settingsNavigator.setSelection(SettingsTab::clients);
        screen.settings = std::make_unique<SettingsWindow>([](bool) {}, context.settingsNavigator,
                                                           SettingsPages::factory(context));
        screen.settings->present();
        screen.window = screen.settings.get();
        activated(screen.window);
        QTRY_VERIFY((screen.area = screen.window->findChild<SettingsClientsTab *>()));
    } else {
        screen.content = std::make_unique<ContentView>(context);
        screen.content->resize(1200, 800);
        screen.window = screen.content.get();
        activated(screen.window);
        if (QDialog *welcome = screen.content->prompt()) {
            welcome->reject();
            activated(screen.window);
        }
        screen.content->setSelected(tab);
        screen.area = screen.content->mainPane()->screen();
    }
    if (QTest::currentTestFailed())
        return;
    settle(context);
    if (surface == Surface::details)
        openDetails(context, screen.area);
    if (surface == Surface::inspector) {
        const QJsonObject project = QJsonDocument::fromJson(env.readDataFile(u"v2_planned_projects.json"_s))[0].toObject();
        edits.setKnown(project["name"].toString());
        context.projectInspect.send(project["id"].toString());
        ProjectInspector *inspector = nullptr;
        QTRY_VERIFY((inspector = screen.window->findChild<ProjectInspector *>()) && inspector->isActiveWindow());
        screen.window = screen.area = inspector;
        settle(context);
    }

    // Every kind of stop on the screen, each met by new data once; with the details
    // open, from their link on.
    QWidget *first = surface == Surface::details ? screen.area->findChild<CompanionCard *>()->inspectButton() : nullptr;
    for (QWidget *at = screen.area; !first && at && (at == screen.area || screen.area->isAncestorOf(at));
         at = at->nextInFocusChain()) {
        if (isStop(at, screen.window))
            first = at;
    }
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QSet<QByteArray> met;
    QList<QWidget *> seen;
    for (int presses = 0; presses < 120; ++presses) {
        QWidget *stop = QApplication::focusWidget();
        QVERIFY2(stop, "Tab left the window without focus");
        if (!screen.area->isAncestorOf(stop) || seen.contains(stop))
            break;
        seen << stop;
        const QByteArray kind = kindOf(stop);
        if (!met.contains(kind)) {
            met.insert(kind);
            const Place before = Place::now();
            const quint64 version = context.sessionLog.current().version;
            edits.apply(change);
            Q_EMIT context.dataChanges.dataChanged();
            settle(context);
            if (change == Change::session)
                QVERIFY(context.sessionLog.current().version > version);
            const Place after = Place::now();
            QVERIFY2(after.widget && after.widget->window() == screen.window,
                     qPrintable(u"at %1 the focus went to %2"_s.arg(before.describe(), after.describe())));
            QVERIFY2(after.sameAs(before),
                     qPrintable(u"at %1 the focus went to %2"_s.arg(before.describe(), after.describe())));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(!met.isEmpty());
}

QTEST_MAIN(TestFocusAfterDataChange)
#include "tst_focus_after_data_change.moc"
