#include "kit/FocusRing.h"
#include "kit/SegmentedPicker.h"
#include "kit/SheetButton.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"
#include "style/AppAppearance.h"
#include "style/BrandColor.h"
#include "style/Contrast.h"
#include "support/TestAppearance.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

// The kit's one rule for focus: a ring whenever the last input was the keyboard,
// never after a click, visible on every face; and the roles a screen reader reads.
class TestFocusRing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ringFollowsTheKeyboardOnly();
    void ringShowsOnAmber();
    void ringHoldsThreeToOneOnFilledButtons_data();
    void ringHoldsThreeToOneOnFilledButtons();
    void pickerSegmentsAreRadioButtonsAndSwitchesCheckBoxes();
    void pickerArrowsMoveTheChoice_data();
    void pickerArrowsMoveTheChoice();
    void pickerIsOneTabStop();
    void tabBringsAStopIntoSightInANestedArea();
};

void TestFocusRing::ringFollowsTheKeyboardOnly()
{
    FocusRing::follow();
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *picker = new SegmentedPicker(QStringLiteral("View"), {QStringLiteral("Day"), QStringLiteral("Week")}, &window);
    auto *button = new SymbolButton(QStringLiteral("Save"), QString(), SymbolButton::Style::Bordered, &window);
    row->addWidget(picker);
    row->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QAbstractButton *day = picker->segment(0);
    QTest::mouseClick(day, Qt::LeftButton);
    QVERIFY(day->hasFocus());
    QVERIFY(!FocusRing::shows(day)); // a click leaves no ring behind
    QTest::keyClick(day, Qt::Key_Tab);
    QVERIFY(!FocusRing::shows(day));
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next != day);
    QVERIFY(FocusRing::shows(next));
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(!FocusRing::shows(next));
    QTest::keyClick(next, Qt::Key_Left); // the keyboard is used there again
    QVERIFY(FocusRing::shows(QApplication::focusWidget()));
    // Focus the program places follows the last input: after a key it shows the ring
    // (a sheet opened by a key, the focus given back when it closes), after a click not.
    button->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(FocusRing::shows(button));
    QTest::mouseClick(picker->segment(1), Qt::LeftButton);
    button->setFocus(Qt::OtherFocusReason);
    QVERIFY(!FocusRing::shows(button));
    QTest::keyClick(button, Qt::Key_Shift);
    picker->segment(1)->setFocus(Qt::PopupFocusReason);
    QVERIFY(FocusRing::shows(picker->segment(1)));
}

void TestFocusRing::ringShowsOnAmber()
{
    FocusRing::follow();
    QWidget window;
    auto *button = new SymbolButton(QStringLiteral("Get started"), QString(), SymbolButton::Style::Prominent, &window);
    (new QHBoxLayout(&window))->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->clearFocus(); // the window's activation gave it the focus
    const QImage plain = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(FocusRing::shows(button));
    const QImage ringed = button->grab().toImage();
    // Along the edge of the amber face the ring is dark, far from the amber.
    const QPoint edge(button->width() / 2, 1);
    QVERIFY(qGray(plain.pixel(edge)) - qGray(ringed.pixel(edge)) > 60);
}

void TestFocusRing::ringHoldsThreeToOneOnFilledButtons_data()
{
    QTest::addColumn<Appearance>("appearance");
    QTest::addColumn<SheetButton::Kind>("kind");
    QTest::newRow("light, blue primary") << Appearance::light << SheetButton::Kind::Prominent;
    QTest::newRow("dark, blue primary") << Appearance::dark << SheetButton::Kind::Prominent;
    QTest::newRow("light, plain") << Appearance::light << SheetButton::Kind::Plain;
    QTest::newRow("dark, plain") << Appearance::dark << SheetButton::Kind::Plain;
}

// The ring as drawn, read off the pixels: its outer edge against the window's
// backdrop, its inner edge against the button's own fill, each at least 3:1.
void TestFocusRing::ringHoldsThreeToOneOnFilledButtons()
{
    QFETCH(Appearance, appearance);
    QFETCH(SheetButton::Kind, kind);
    testAppearance().setForced(appearance);
    FocusRing::follow();
    QWidget window;
    auto *button = new SheetButton(QStringLiteral("Save"), kind, &window);
    (new QHBoxLayout(&window))->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->clearFocus();
    const QImage plain = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(FocusRing::shows(button));
    const QImage ringed = button->grab().toImage();

    const int x = button->width() / 2;
    const QColor fill = plain.pixelColor(x, 5);
    const QColor outer = ringed.pixelColor(x, 1);
    const QColor inner = ringed.pixelColor(x, 2);
    const QColor backdrop = BrandColor::bg().in(button);
    QVERIFY2(Contrast::ratio(outer, backdrop) >= 3.0, qPrintable(outer.name() + QStringLiteral(" on ") + backdrop.name()));
    QVERIFY2(Contrast::ratio(inner, fill) >= 3.0, qPrintable(inner.name() + QStringLiteral(" on ") + fill.name()));
    testAppearance().setForced(Appearance::light);
}

void TestFocusRing::pickerSegmentsAreRadioButtonsAndSwitchesCheckBoxes()
{
    // As under a screen reader: a control's interface may be made as it is built.
    QAccessible::setActive(true);
    SegmentedPicker picker(QStringLiteral("Period"), {QStringLiteral("Week"), QStringLiteral("Month")});
    picker.setCurrentIndex(1);
    QAccessibleInterface *month = QAccessible::queryAccessibleInterface(picker.segment(1));
    QCOMPARE(month->role(), QAccessible::RadioButton);
    QCOMPARE(month->text(QAccessible::Name), QStringLiteral("Month"));
    QVERIFY(month->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(picker.segment(0))->state().checked);
    QCOMPARE(QAccessible::queryAccessibleInterface(&picker)->role(), QAccessible::Grouping);

    ToggleSwitch toggle(QStringLiteral("Break reminders"));
    toggle.setChecked(true);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&toggle);
    QCOMPARE(face->role(), QAccessible::CheckBox);
    QVERIFY(face->state().checkable);
    QVERIFY(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!toggle.isChecked());
}

void TestFocusRing::pickerArrowsMoveTheChoice_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<int>("to"); // -1: the key leaves the choice alone
    QTest::newRow("right") << 0 << int(Qt::Key_Right) << false << 1;
    QTest::newRow("down") << 1 << int(Qt::Key_Down) << false << 2;
    QTest::newRow("left") << 2 << int(Qt::Key_Left) << false << 1;
    QTest::newRow("up") << 1 << int(Qt::Key_Up) << false << 0;
    QTest::newRow("right wraps to the first") << 2 << int(Qt::Key_Right) << false << 0;
    QTest::newRow("left wraps to the last") << 0 << int(Qt::Key_Left) << false << 2;
    QTest::newRow("home") << 2 << int(Qt::Key_Home) << false << 0;
    QTest::newRow("end") << 0 << int(Qt::Key_End) << false << 2;
    QTest::newRow("right, right to left") << 1 << int(Qt::Key_Right) << true << 0;
    QTest::newRow("left, right to left") << 1 << int(Qt::Key_Left) << true << 2;
    QTest::newRow("a letter") << 1 << int(Qt::Key_A) << false << -1;
}

void TestFocusRing::pickerArrowsMoveTheChoice()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(bool, mirrored);
    QFETCH(int, to);
    FocusRing::follow();
    QWidget window;
    auto *picker = new SegmentedPicker(QStringLiteral("View"),
                                       {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")}, &window);
    (new QHBoxLayout(&window))->addWidget(picker);
    window.setLayoutDirection(mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    picker->setCurrentIndex(from);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    picker->segment(from)->setFocus(Qt::TabFocusReason);
    QSignalSpy picked(picker, &SegmentedPicker::picked);

    QTest::keyClick(picker->segment(from), Qt::Key(key));
    const int now = to < 0 ? from : to;
    QCOMPARE(picker->currentIndex(), now);
    QCOMPARE(picked.count(), to < 0 ? 0 : 1);
    if (to >= 0)
        QCOMPARE(picked.constFirst().constFirst().toInt(), to);
    // The focus goes with the choice, and the keyboard's ring with it.
    QCOMPARE(QApplication::focusWidget(), picker->segment(now));
    QVERIFY(FocusRing::shows(picker->segment(now)));
    QVERIFY(picker->segment(now)->isChecked());
}

void TestFocusRing::pickerIsOneTabStop()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *before = new SymbolButton(QStringLiteral("Back"), QString(), SymbolButton::Style::Bordered, &window);
    auto *picker = new SegmentedPicker(QStringLiteral("Period"),
                                       {QStringLiteral("Week"), QStringLiteral("Month"), QStringLiteral("Year")}, &window);
    auto *after = new SymbolButton(QStringLiteral("Save"), QString(), SymbolButton::Style::Bordered, &window);
    row->addWidget(before);
    row->addWidget(picker);
    row->addWidget(after);
    picker->setCurrentIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picker->segment(1));
    QTest::keyClick(picker->segment(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    // A click still focuses any segment.
    QTest::mouseClick(picker->segment(2), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), picker->segment(2));
}

QTEST_MAIN(TestFocusRing)
// A card with its own scroll area inside the scrolling page: Tab to a stop below the
// card's fold scrolls the card, not only the page.
void TestFocusRing::tabBringsAStopIntoSightInANestedArea()
{
    FocusRing::follow();
    QScrollArea page;
    page.setWidgetResizable(true);
    auto *pageContent = new QWidget;
    auto *pageColumn = new QVBoxLayout(pageContent);
    auto *card = new QScrollArea;
    card->setWidgetResizable(true);
    card->setFixedHeight(120);
    auto *cardContent = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardContent);
    // The stop before it sits outside the card, in its header, as the details card's Close.
    auto *top = new QPushButton(QStringLiteral("Close"));
    auto *below = new QPushButton(QStringLiteral("Inspect project"));
    cardColumn->addSpacing(600);
    cardColumn->addWidget(below);
    card->setWidget(cardContent);
    pageColumn->addWidget(top);
    pageColumn->addWidget(card);
    page.setWidget(pageContent);
    page.resize(300, 400);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    top->setFocus(Qt::TabFocusReason);

    QTest::keyClick(top, Qt::Key_Tab);
    QVERIFY(below->hasFocus());
    const QRect inCard(below->mapTo(card->viewport(), QPoint(0, 0)), below->size());
    QVERIFY2(card->viewport()->rect().contains(inCard), "the focused stop is below the card's fold");
}

#include "tst_focus_ring.moc"
