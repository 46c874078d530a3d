#include "kit/KeptFocus.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A window with a button before a set of keyed buttons, the set, and a fallback
// button after it. The set is made again the way a refresh does: all deleted, new
// ones added to the shown layout.
struct Window
{
    QWidget window;
    QPushButton *outside = new QPushButton(QStringLiteral("outside"), &window);
    QWidget *set = new QWidget(&window);
    QPushButton *otherwise = new QPushButton(QStringLiteral("otherwise"), &window);
    QList<QPushButton *> buttons;

    explicit Window(const QStringList &keys)
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(outside);
        column->addWidget(set);
        column->addWidget(otherwise);
        new QVBoxLayout(set);
        make(keys);
    }

    void make(const QStringList &keys)
    {
        qDeleteAll(buttons);
        buttons.clear();
        for (const QString &key : keys) {
            buttons << new QPushButton(key, set);
            set->layout()->addWidget(buttons.last());
        }
    }

    QStringList keys() const
    {
        QStringList keys;
        for (const QPushButton *button : buttons)
            keys << button->text();
        return keys;
    }

    QPushButton *named(const QString &text) const
    {
        for (QPushButton *button : window.findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    // The keyboard on `from`, the set made again as `next`: the text of the button the
    // window gives the keyboard to.
    QString remade(const QString &from, const QStringList &next)
    {
        named(from)->setFocus();
        const KeptFocus focus(buttons, keys());
        make(next);
        focus.handBack(buttons, keys(), otherwise);
        const auto *now = qobject_cast<QPushButton *>(window.focusWidget());
        return now && now->isVisible() ? now->text() : QStringLiteral("(nothing)");
    }
};

} // namespace

// The keyboard's place survives a refresh that makes a set of widgets again.
class TestKeptFocus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handsBackToTheEquivalent_data();
    void handsBackToTheEquivalent();
    void keepsItsPlaceInAWindowNotActive();
};

void TestKeptFocus::handsBackToTheEquivalent_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("next");
    QTest::addColumn<QString>("to");

    QTest::newRow("same key, moved") << u"c"_s << QStringList{u"c"_s, u"a"_s} << u"c"_s;
    QTest::newRow("key gone: same place") << u"b"_s << QStringList{u"x"_s, u"y"_s, u"z"_s} << u"y"_s;
    QTest::newRow("fewer: the last left") << u"d"_s << QStringList{u"a"_s, u"b"_s} << u"b"_s;
    QTest::newRow("none left: the fallback") << u"a"_s << QStringList{} << u"otherwise"_s;
    QTest::newRow("elsewhere: untouched") << u"outside"_s << QStringList{u"x"_s} << u"outside"_s;
}

void TestKeptFocus::handsBackToTheEquivalent()
{
    QFETCH(QString, from);
    QFETCH(QStringList, next);
    QFETCH(QString, to);
    Window w({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(w.remade(from, next), to);
    QCOMPARE(QApplication::focusWidget(), w.window.focusWidget());
}

// The user is in another window while the set is made again: that window keeps the
// keyboard, and this one has it in its place when it comes back.
void TestKeptFocus::keepsItsPlaceInAWindowNotActive()
{
    Window w({u"a"_s, u"b"_s, u"c"_s});
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.named(u"b"_s)->setFocus();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(w.remade(u"b"_s, {u"x"_s, u"y"_s}), u"y"_s);
    QVERIFY(other.isActiveWindow());

    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(QApplication::focusWidget(), w.named(u"y"_s));
}

QTEST_MAIN(TestKeptFocus)
#include "tst_kept_focus.moc"
