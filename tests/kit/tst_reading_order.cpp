#include "kit/ArrowStops.h"
#include "kit/ReadingOrder.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton *button(const QString &name, QWidget *parent)
{
    auto *made = new QPushButton(name, parent);
    made->setObjectName(name);
    made->setFocusPolicy(Qt::StrongFocus);
    return made;
}

QStringList named(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *w : widgets)
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            names << w->objectName();
    return names;
}

// What Tab meets from `first`, once round the window.
QStringList tabbed(QWidget *first)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (QWidget *at = QApplication::focusWidget(); at && !names.contains(at->objectName());
         at = QApplication::focusWidget()) {
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return names;
}

// A column: a row of two, a panel with its own layout, a scroll area's content, and
// over a free area a badge laid at its right. Made in an order unlike the reading.
struct Screen
{
    QWidget window;
    QWidget *free = new QWidget;
    QScrollArea *scroll = new QScrollArea;
    QWidget *content = new QWidget;
    QWidget *panel = new QWidget;
    QHBoxLayout *row = new QHBoxLayout;

    Screen()
    {
        window.resize(400, 600);
        button(u"badge"_s, free)->setGeometry(200, 0, 80, 30);
        button(u"under the badge"_s, free)->setGeometry(0, 0, 150, 30);
        auto *column = new QVBoxLayout(&window);
        column->addLayout(row);
        row->addWidget(button(u"left"_s, nullptr));
        row->addWidget(button(u"right"_s, nullptr));
        new QVBoxLayout(panel);
        panel->layout()->addWidget(button(u"in the panel"_s, panel));
        column->addWidget(panel);
        new QVBoxLayout(content);
        content->layout()->addWidget(button(u"scrolled"_s, content));
        scroll->setObjectName(u"scroll area"_s); // a stop of its own, for the arrow keys
        scroll->setWidget(content);
        column->addWidget(scroll);
        free->setMinimumHeight(40);
        column->addWidget(free);
        new QDialog(&window); // another window, out of this one's reading
    }
};

} // namespace

class TestReadingOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsLayoutsDepthFirstThenWhatLiesFree();
    void partsMadeLaterTakeTheirPlace();
};

void TestReadingOrder::readsLayoutsDepthFirstThenWhatLiesFree()
{
    Screen screen;
    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QCOMPARE(named(ReadingOrder::of(&screen.window)),
             (QStringList{u"left"_s, u"right"_s, u"in the panel"_s, u"scroll area"_s, u"scrolled"_s, u"under the badge"_s,
                          u"badge"_s}));
}

// Rows made after the window, a run with one Tab stop among them: Tab meets each where
// it is read, the run at its one stop, and the focus stays where it was.
void TestReadingOrder::partsMadeLaterTakeTheirPlace()
{
    Screen screen;
    auto *order = new ReadingOrder(&screen.window);
    screen.window.show();
    screen.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QTRY_COMPARE(order->arrangements(), 1);

    QWidget *right = screen.window.findChild<QWidget *>(u"right"_s);
    right->setFocus(Qt::TabFocusReason);
    const int before = order->arrangements();
    screen.row->insertWidget(1, button(u"middle"_s, nullptr));
    auto *run = new ArrowStops(&screen.window);
    for (const QString &name : {u"first of the run"_s, u"second of the run"_s, u"third of the run"_s}) {
        QPushButton *member = button(name, screen.panel);
        screen.panel->layout()->addWidget(member);
        run->add(member);
    }
    run->setStop(screen.panel->findChild<QWidget *>(u"second of the run"_s));
    QCoreApplication::processEvents();
    QCOMPARE(order->arrangements(), before + 1); // once for all that joined in one turn
    QCOMPARE(QApplication::focusWidget(), right);

    QCOMPARE(tabbed(screen.window.findChild<QWidget *>(u"left"_s)),
             (QStringList{u"left"_s, u"middle"_s, u"right"_s, u"in the panel"_s, u"second of the run"_s, u"scroll area"_s,
                          u"scrolled"_s,
                          u"under the badge"_s, u"badge"_s}));
}

QTEST_MAIN(TestReadingOrder)
#include "tst_reading_order.moc"
