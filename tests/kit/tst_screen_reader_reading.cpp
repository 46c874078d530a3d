/*
 * Asks Qt's accessibility tree what it reports for the kit's list and combo boxes, through the
 * same interfaces a screen reader uses. The list tests share ListBetweenFields: key presses move
 * the focus between two line edits and a three-row list, and the tests then read the focused state
 * of the list and its rows. The combo test is driven by a table: each row names a kind of combo,
 * the test body builds and labels it, and then compares role, name, value and children.
 */
#include "kit/NameComboBox.h"
#include "kit/RowListView.h"
#include "kit/ValuePicker.h"
#include "kit/ComboBoxAccessible.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A list between two fields, as on the Archive and Invoices: the keyboard comes and goes.
struct ListBetweenFields
{
    // Must stay the first member: the widgets below take its address as their parent in their
    // initialisers, and its destructor deletes them.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    RowListView *list = new RowListView(u"Sessions"_s, &window);
    QLineEdit *after = new QLineEdit(&window);
    // Declared last, so it is destroyed before the list that shows it; Qt's item views let go of a
    // model that is destroyed.
    QStringListModel model{{u"Reel"_s, u"Promo"_s, u"Teaser"_s}};

    ListBetweenFields()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(list);
        column->addWidget(after);
        list->setModel(&model);
        window.show();
    }

    // Asks afresh on each call, so a test gets the interface for the row as the model stands now.
    // An index past the last row gives null.
    QAccessibleInterface *row(int index) const { return QAccessible::queryAccessibleInterface(list)->child(index); }

    // Collects the names of whatever claims the focus, the rows first and then the list itself.
    // Comparing the whole result also proves that the list does not claim the focus along with its
    // row, since "Sessions" would then appear in it.
    QStringList focusedRows() const
    {
        QStringList names;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        for (int i = 0; i < face->childCount(); ++i)
            if (face->child(i)->state().focused)
                names << face->child(i)->text(QAccessible::Name);
        if (face->state().focused)
            names << face->text(QAccessible::Name);
        return names;
    }
};

}

// What a screen reader reads of the kit's lists and combo boxes: which row has the
// focus, and what a combo box is for.
class TestScreenReaderReading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void currentRowIsFocusedOnlyWhileItsListIs();
    void rowsFollowTheModel();
    void comboIsNamedByWhatItIsFor_data();
    void comboIsNamedByWhatItIsFor();
};

void TestScreenReaderReading::initTestCase()
{
    // Without a screen reader attached accessibility is normally inactive, and Qt then skips its
    // accessibility updates.
    QAccessible::setActive(true);
}

void TestScreenReaderReading::currentRowIsFocusedOnlyWhileItsListIs()
{
    ListBetweenFields fixture;
    // The window has to be active, not just visible, or hasFocus() stays false for the widgets in
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    fixture.before->setFocus(Qt::TabFocusReason);
    QCOMPARE(fixture.focusedRows(), QStringList()); // no current row yet
    QTest::keyClick(fixture.before, Qt::Key_Tab);
    QVERIFY(fixture.list->hasFocus());
    QCOMPARE(fixture.focusedRows(), QStringList{u"Reel"_s}); // the list takes the first row as it gets the focus
    QTest::keyClick(fixture.list, Qt::Key_Down);
    QCOMPARE(fixture.focusedRows(), QStringList{u"Promo"_s});
    // The list must lead to the same row when asked from above. The comparison is by pointer, so
    // the list has to hand out one and the same interface for a row each time.
    QCOMPARE(QAccessible::queryAccessibleInterface(fixture.list)->focusChild(), fixture.row(1));

    // The keyboard moves on: the list keeps its current row and gives up the focus.
    QTest::keyClick(fixture.list, Qt::Key_Tab);
    QVERIFY(fixture.after->hasFocus());
    QCOMPARE(fixture.list->currentIndex().row(), 1);
    QCOMPARE(fixture.focusedRows(), QStringList());
    // Focusable but not focused: losing the focus must not make the row look as if it could never
    // take it.
    QVERIFY(fixture.row(1)->state().focusable);
    QVERIFY(QAccessible::queryAccessibleInterface(fixture.after)->state().focused);

    // On the way back the current row is still 1, so Promo has the focus again; the first row is
    // taken only when there is no current row.
    QTest::keyClick(fixture.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fixture.focusedRows(), QStringList{u"Promo"_s});
    QTest::keyClick(fixture.list, Qt::Key_Down);
    QCOMPARE(fixture.focusedRows(), QStringList{u"Teaser"_s});
}

void TestScreenReaderReading::rowsFollowTheModel()
{
    ListBetweenFields fixture;
    // Exposed is enough here, as no focus is read; the row rectangle checked below needs a window
    // that has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(fixture.list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"Sessions"_s);
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(fixture.row(2)->role(), QAccessible::ListItem);
    QCOMPARE(list->indexOfChild(fixture.row(2)), 2);
    QCOMPARE(fixture.row(2)->parent(), list);
    // Accessible rectangles are in screen coordinates, so the row's centre is mapped back into the
    // viewport before the check.
    QVERIFY(fixture.list->viewport()->rect().contains(fixture.list->viewport()->mapFromGlobal(fixture.row(2)->rect().center())));

    // A row read before the model changed is never read for another one after.
    fixture.model.removeRows(0, 1);
    // The same list interface is used across the change. With Reel gone, Promo and Teaser move up
    // to 0 and 1, and index 2 must give null and not a row left over.
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(fixture.row(0)->text(QAccessible::Name), u"Promo"_s);
    QCOMPARE(fixture.row(1)->text(QAccessible::Name), u"Teaser"_s);
    QVERIFY(!fixture.row(2));
    // Replaces all rows at once, where the removal above took out one: index 0 must now read Cut,
    // although Promo stood there a moment ago.
    fixture.model.setStringList({u"Cut"_s});
    QCOMPARE(fixture.row(0)->text(QAccessible::Name), u"Cut"_s);
    QCOMPARE(list->indexOfChild(fixture.row(0)), 0);
}

void TestScreenReaderReading::comboIsNamedByWhatItIsFor_data()
{
    // `kind` picks the branch that builds the combo. `name` and `value` are both the input and the
    // expected reading, except that for "bare" the name is only expected.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("names, named") << u"names"_s << u"Client"_s << u"None"_s;
    QTest::newRow("plain, labelled only") << u"plain"_s << u"Status"_s << u"Active"_s;
    QTest::newRow("plain, neither") << u"bare"_s << u"Active"_s << u"Active"_s; // nothing better to say
    QTest::newRow("value picker") << u"picker"_s << u"Remind every"_s << u"30 min"_s;
    QTest::newRow("editable, labelled only") << u"editable"_s << u"Year"_s << u"2025"_s;
}

void TestScreenReaderReading::comboIsNamedByWhatItIsFor()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *label = new QLabel(&window);
    QComboBox *combo = nullptr;
    if (kind == u"names") {
        auto *names = new NameComboBox(&window);
        // The label will say CLIENT and the accessible name Client, so the comparison shows that
        // an explicit name wins over the label.
        names->setAccessibleName(name);
        names->addName(value);
        label->setText(u"CLIENT"_s); // the caption as painted, in capitals
        combo = names;
    } else if (kind == u"picker") {
        // The label stays empty in this branch, so the name can come only from the picker's first
        // argument; the value 30 is read through the formatter as "30 min".
        auto *picker = new ValuePicker(name, {30, 60}, [](int minutes) { return u"%1 min"_s.arg(minutes); }, &window);
        picker->setValue(30);
        combo = picker;
    } else {
        combo = new QComboBox(&window);
        // Called while the combo is still empty, not editable and without a label; the reading
        // later has to reflect what is set after this call.
        ComboBoxAccessible::follow(combo);
        combo->setEditable(kind == u"editable");
        combo->addItem(value);
        // The ampersand marks a mnemonic and must not be read: "&Status" is announced as "Status".
        // Without any text on the label the combo falls back to its current value.
        if (kind != u"bare")
            label->setText(u"&"_s + name);
    }
    // This link is the only source of the name for the plain and editable kinds.
    label->setBuddy(combo);
    column->addWidget(label);
    column->addWidget(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Value), value);
    // Child 0 is the popup's list view. An editable combo adds its line edit as a second child,
    // and that is where the focus is reported.
    QCOMPARE(face->child(0)->object(), combo->view());
    QCOMPARE(face->childCount(), kind == u"editable" ? 2 : 1);
    if (kind == u"editable")
        QCOMPARE(face->focusChild()->object(), combo->lineEdit());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

QTEST_MAIN(TestScreenReaderReading)
#include "tst_screen_reader_reading.moc"
