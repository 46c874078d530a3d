#include "kit/FocusRing.h"
#include "kit/SegmentedPicker.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

// The kit's one rule for focus: a ring where the keyboard brought the focus, never
// where a click did, visible on every face; and the roles a screen reader reads.
class TestFocusRing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ringFollowsTheKeyboardOnly();
    void ringShowsOnAmber();
    void pickerSegmentsAreRadioButtonsAndSwitchesCheckBoxes();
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
    window.activateWindow(); // activation alone draws nothing
    button->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(!FocusRing::shows(button));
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

QTEST_MAIN(TestFocusRing)
#include "tst_focus_ring.moc"
