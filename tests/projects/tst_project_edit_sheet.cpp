/*
 * Drives the project edit sheet through its fields and buttons, and checks what reaches the save
 * and delete callbacks. The amount, keyword and chip layout helpers are also called directly with
 * plain values. Most sheet tests use Fixture: they write any data files first, call open(), edit,
 * click, and then read the saved and deleted lists. That order matters because open() is where the
 * sheet's input is loaded. The clock is fixed, so dates can be compared exactly.
 */
#include "engine/SessionLog.h"
#include "data/PlannedProjectsStore.h"
#include "kit/BorderlessButton.h"
#include "kit/NameComboBox.h"
#include "kit/SheetButton.h"
#include "projects/AmountText.h"
#include "projects/KeywordChipFlow.h"
#include "projects/ProjectEditSheet.h"
#include "projects/ProjectEditTexts.h"
#include "support-ui/Screenshots.h"
#include "support/FakeClock.h"
#include "support/LocaleOverride.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {
// A morning in early March 2024, so fourteen days later lies past the US clock change of 10 March.
// A default target counted in hours instead of calendar days would show up there.
const QDateTime kNow = QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC);

// Price and hours have more digits than their fields can show, so a value that went through the
// text would come back changed. The sort index and creation date differ from a new project's,
// which makes a save that drops them visible.
PlannedProject stored()
{
    PlannedProject p;
    p.id = u"A1B2"_s;
    p.name = u"Brand film"_s;
    p.clientName = u"Acme"_s;
    p.status = ProjectStatus::inProgress;
    p.price = 1234.5678;
    p.estimatedHours = 2500000;
    p.sortIndex = 3;
    p.createdAt = kNow.addDays(-30);
    return p;
}

// Has no name, so Save stays disabled until a test enters one.
PlannedProject fresh()
{
    PlannedProject p;
    p.id = u"NEW1"_s;
    p.createdAt = kNow;
    return p;
}

// The sheet is declared last and is therefore destroyed first, while the environment, the clock
// and the lists its callbacks write to still exist. The callbacks capture this, so a Fixture must
// stay where it was built.
struct Fixture
{
    TestEnvironment env;
    FakeClock clock{kNow};
    QList<PlannedProject> saved;
    QStringList deleted;
    // Read when a callback runs, not when the sheet opens, so it can be set at any point before
    // the click.
    JsonFile::EditResult outcome = JsonFile::EditResult::Written;
    std::unique_ptr<ProjectEditSheet> sheet;

    // Write the data files before this call: the input is loaded here, and the sheet is built from
    // it.
    void open(const PlannedProject &project, bool isNew)
    {
        ProjectEditSheet::Callbacks callbacks;
        callbacks.onSave = [this](const PlannedProject &p) {
            saved << p;
            return outcome;
        };
        callbacks.onDelete = [this](const QString &id) {
            deleted << id;
            return outcome;
        };
        // Stands in for the new client sheet and answers at once, so the picker already holds
        // "Bravo" when click() returns.
        callbacks.onNewClient = [](QWidget *, const QStringList &, std::function<void(const QString &)> created) {
            created(u"Bravo"_s);
        };
        sheet = std::make_unique<ProjectEditSheet>(ProjectEditSheet::Input::load(project, isNew, *SessionLog::load()), callbacks);
        sheet->show();
    }

    // Picker rows in shown order, including the leading "None" row that stands for no client.
    QStringList clientEntries() const
    {
        QStringList entries;
        for (int i = 0; i < sheet->clientBox()->count(); ++i)
            entries << sheet->clientBox()->itemText(i);
        return entries;
    }
};

// Sends real key events because setText() does not emit QLineEdit's textEdited, and an amount
// counts as changed only when the user edits it. The field is empty for a moment between the
// Backspace and the first new character.
void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
} // namespace

class TestProjectEditSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readAmount_data();
    void readAmount();
    void formatAmount_data();
    void formatAmount();
    void amountsIgnoreTheLocale();
    void keywords_data();
    void keywords();
    void flow();
    void untouchedAmountsKeepTheirValue();
    void tooLargeNumbersBlockSave();
    void nameAndTitles();
    void datesAndStatus();
    void tabFollowsReadingOrder();
    void clientsAndSuggestions();
    void longClientKeepsTheFormInside_data();
    void longClientKeepsTheFormInside();
    void deleteAndFailures();
    void screenshots();
};

// Only amounts above zero count as present. Zero, negative and unreadable text all come back
// absent, and overflow is reported separately so that the sheet can block the save.
void TestProjectEditSheet::readAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // 0: absent
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("grouping") << "1,500" << 1500.0 << false;
    QTest::newRow("blanks") << " 12.5 " << 12.5 << false;
    QTest::newRow("tabs") << "\t7\t" << 7.0 << false;
    // Commas are removed wherever they stand, so "1,5" becomes "15" and not one and a half.
    QTest::newRow("comma is no decimal point") << "1,5" << 15.0 << false;
    QTest::newRow("plus") << "+12.5" << 12.5 << false;
    QTest::newRow("exponent") << "1e3" << 1000.0 << false;
    QTest::newRow("zero") << "0" << 0.0 << false;
    QTest::newRow("negative") << "-3" << 0.0 << false;
    QTest::newRow("letters") << "abc" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("two signs") << "+-3" << 0.0 << false;
    QTest::newRow("infinity") << "inf" << 0.0 << false;
    QTest::newRow("not a number") << "nan" << 0.0 << false;
    QTest::newRow("inner blank") << "1 5" << 0.0 << false;
    // Underflow is not an error: the number collapses to zero and is then absent, like a typed 0.
    QTest::newRow("too small to tell") << "1e-400" << 0.0 << false;
    QTest::newRow("too large") << "1e400" << 0.0 << true;
    QTest::newRow("400 digits") << QString(400, u'9') << 0.0 << true;
    // Size is judged before sign. "-3" is merely absent, but a negative number beyond the range of
    // a double still counts as too large.
    QTest::newRow("negative too large") << "-1e400" << 0.0 << true;
}

void TestProjectEditSheet::readAmount()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, tooLarge);
    const AmountText::Read read = AmountText::read(text);
    QCOMPARE(read.value.value_or(0), value);
    // Needed beside the comparison above, where value_or(0) makes an absent amount and a present
    // zero look the same. For "0" this line demands absent.
    QCOMPARE(read.value.has_value(), value > 0);
    QCOMPARE(read.tooLarge, tooLarge);
}

// Six significant digits, as with printf's %g. 1234.5678 is rounded to 1234.57, 2500000 needs a
// seventh digit and switches to an exponent, and so does anything below 0.0001.
void TestProjectEditSheet::formatAmount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("fraction") << 2.5 << "2.5";
    QTest::newRow("six digits") << 1234.5678 << "1234.57";
    QTest::newRow("millions") << 2500000.0 << "2.5e+06";
    QTest::newRow("tiny") << 0.00005 << "5e-05";
}

void TestProjectEditSheet::formatAmount()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(AmountText::format(value), text);
}

// German writes the decimal point as a comma, so code that followed the locale would show "2,5"
// and could misread "2.5". Both results are taken while the override lives and compared after it
// has gone.
void TestProjectEditSheet::amountsIgnoreTheLocale()
{
    QString shown;
    std::optional<double> read;
    {
        LocaleOverride german("de_DE");
        REQUIRE_LOCALE(german);
        shown = AmountText::format(2.5);
        read = AmountText::read(u"2.5"_s).value;
    }
    QCOMPARE(shown, u"2.5"_s);
    QCOMPARE(read, std::optional<double>(2.5));
}

// Expected keywords are lower case and sorted. "The" and the two-letter "Ad" yield none, and a
// hyphen separates words.
void TestProjectEditSheet::keywords_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keywords");
    QTest::newRow("client and title") << "Acme" << "The Big Film" << QStringList{u"acme"_s, u"big"_s, u"film"_s};
    QTest::newRow("too short") << "" << "Ad" << QStringList{};
    QTest::newRow("one word") << "" << "Reel" << QStringList{u"reel"_s};
    // The capital É is lowered to é (U+00E9), which sorts after every ASCII letter, so the word
    // lands behind "reel" and not between "2024" and "promo".
    QTest::newRow("accents sort by code point") << "" << u"\u00C9t\u00E9 2024 Promo-Reel"_s
                                                << QStringList{u"2024"_s, u"promo"_s, u"reel"_s, u"\u00E9t\u00E9"_s};
}

// Each row is checked twice: on the plain function, then on an open sheet, whose chips must agree
// with it.
void TestProjectEditSheet::keywords()
{
    QFETCH(QString, client);
    QFETCH(QString, name);
    QFETCH(QStringList, keywords);
    // An empty client column means no client at all, so it is passed as nullopt and not as an
    // empty name.
    QCOMPARE(ProjectEditTexts::matchKeywords(client.isEmpty() ? std::nullopt : std::optional<QString>(client), name),
             keywords);

    Fixture f;
    f.env.writeDataFile(u"clients.json"_s, R"({"Acme": []})");
    PlannedProject project = fresh();
    if (!client.isEmpty())
        project.clientName = client;
    f.open(project, true);
    // Set after opening, so the chips have to follow the edit and cannot just show what was
    // loaded.
    f.sheet->nameField()->setText(name);
    QCOMPARE(f.sheet->keywordChips()->keywords(), keywords);
    QCOMPARE(f.sheet->keywordChips()->isVisibleTo(f.sheet.get()), !keywords.isEmpty());
    // One keyword is still too few: "Reel" shows a chip and the warning together.
    QCOMPARE(f.sheet->showsFewKeywordsWarning(), keywords.size() < 2);
}

// The arguments are the chip sizes, the gap of 6 and the available width of 130. The gap applies
// between chips and between rows.
void TestProjectEditSheet::flow()
{
    using Placed = KeywordChipFlow::Placed;
    const Placed none = KeywordChipFlow::flow({}, 6, 130);
    // Without chips the height is 0 but the full width is kept.
    QCOMPARE(none.size, QSizeF(130, 0));
    const Placed wide = KeywordChipFlow::flow({QSizeF(200, 20), QSizeF(40, 20)}, 6, 130);
    QCOMPARE(wide.rects.at(0), QRectF(0, 0, 200, 20)); // alone on its row, never shrunk
    // The next row starts below the first chip's height plus the gap: 20 + 6 = 26.
    QCOMPARE(wide.rects.at(1), QRectF(0, 26, 40, 20));
    // The first two chips take 50 + 6 + 60 = 116 of 130. The third would need 192, so it wraps.
    // The first row is as tall as its tallest chip, 14, which puts the second at 14 + 6 = 20 and
    // ends the layout at 30.
    const Placed rows = KeywordChipFlow::flow({QSizeF(50, 10), QSizeF(60, 14), QSizeF(70, 10)}, 6, 130);
    QCOMPARE(rows.rects.at(1).topLeft(), QPointF(56, 0));
    QCOMPARE(rows.rects.at(2).topLeft(), QPointF(0, 20));
    QCOMPARE(rows.size, QSizeF(130, 30));
}

// The fields show rounded text, so reading them back on every save would turn 1234.5678 into
// 1234.57. An amount the user has not edited must be saved from the loaded project instead.
void TestProjectEditSheet::untouchedAmountsKeepTheirValue()
{
    Fixture f;
    f.open(stored(), false);
    QCOMPARE(f.sheet->priceField()->text(), u"1234.57"_s);
    QCOMPARE(f.sheet->hoursField()->text(), u"2.5e+06"_s);
    f.sheet->nameField()->setText(u"Brand film v2"_s);
    f.sheet->saveButton()->click();
    QCOMPARE(f.saved.size(), 1);
    QCOMPARE(f.saved.at(0).price, std::optional<double>(1234.5678));
    QCOMPARE(f.saved.at(0).estimatedHours, std::optional<double>(2500000));
    QCOMPARE(f.saved.at(0).sortIndex, 3);
    QCOMPARE(f.saved.at(0).createdAt, kNow.addDays(-30));
    QVERIFY(!f.sheet->isVisible());

    // What the user edits is read: the shown rounding, or nothing at all.
    Fixture g;
    g.open(stored(), false);
    typeInto(g.sheet->priceField(), u"1,500"_s);
    typeInto(g.sheet->hoursField(), u"abc"_s);
    g.sheet->saveButton()->click();
    QCOMPARE(g.saved.at(0).price, std::optional<double>(1500));
    // Unreadable text clears the stored estimate. It neither brings back 2500000 nor blocks the
    // save.
    QCOMPARE(g.saved.at(0).estimatedHours, std::nullopt);
}

// Each amount field can block the save by itself, and Save comes back only when both are in range.
void TestProjectEditSheet::tooLargeNumbersBlockSave()
{
    Fixture f;
    f.open(stored(), false);
    typeInto(f.sheet->priceField(), u"1e400"_s);
    QCOMPARE(f.sheet->priceMessage(), u"That number is too large."_s);
    QVERIFY(!f.sheet->saveButton()->isEnabled());
    // Return in the name field is a second way to save and has to obey the same block as the
    // button.
    QTest::keyClick(f.sheet->nameField(), Qt::Key_Return);
    QVERIFY(f.saved.isEmpty());
    typeInto(f.sheet->hoursField(), QString(400, u'9'));
    QCOMPARE(f.sheet->hoursMessage(), u"That number is too large."_s);
    typeInto(f.sheet->priceField(), u"900"_s);
    QVERIFY(f.sheet->priceMessage().isEmpty());
    // The price is valid again, but the 400 digits in the hours field still hold Save back.
    QVERIFY(!f.sheet->saveButton()->isEnabled());
    typeInto(f.sheet->hoursField(), u"12"_s);
    QVERIFY(f.sheet->saveButton()->isEnabled());
}

void TestProjectEditSheet::nameAndTitles()
{
    Fixture f;
    f.open(fresh(), true);
    QCOMPARE(f.sheet->title(), u"New project"_s);
    QCOMPARE(f.sheet->size(), ProjectEditSheet::kSize);
    // A new project has nothing stored to delete, so the button is not created and the accessor
    // returns null.
    QVERIFY(!f.sheet->deleteButton());
    // Blanks alone do not count as a name, for the button or for Return.
    f.sheet->nameField()->setText(u"   "_s);
    QVERIFY(!f.sheet->saveButton()->isEnabled());
    QTest::keyClick(f.sheet->nameField(), Qt::Key_Return);
    QVERIFY(f.saved.isEmpty());
    f.sheet->nameField()->setText(u"  Brand film "_s);
    QTest::keyClick(f.sheet->nameField(), Qt::Key_Return);
    QCOMPARE(f.saved.size(), 1);
    // The name is trimmed on its way to the callback.
    QCOMPARE(f.saved.at(0).name, u"Brand film"_s);
    QCOMPARE(f.saved.at(0).id, u"NEW1"_s);
    QCOMPARE(f.saved.at(0).clientName, std::nullopt);

    Fixture g;
    g.open(stored(), false);
    QCOMPARE(g.sheet->title(), u"Edit project"_s);
    // Screen readers announce these names, and the layout test below prints them in its failure
    // message.
    for (QWidget *field : QList<QWidget *>{g.sheet->nameField(), g.sheet->clientBox(), g.sheet->newClientButton(),
                                           g.sheet->statusBox(), g.sheet->startField(), g.sheet->targetField(),
                                           g.sheet->priceField(), g.sheet->hoursField(), g.sheet->notesField()})
        QVERIFY(!field->accessibleName().isEmpty());
}

void TestProjectEditSheet::datesAndStatus()
{
    Fixture f;
    f.open(fresh(), true);
    f.sheet->nameField()->setText(u"Promo"_s);
    // isVisibleTo asks whether the field would show within the sheet, so it reflects the toggle
    // and not the state of the window.
    QVERIFY(!f.sheet->targetField()->isVisibleTo(f.sheet.get()));
    f.sheet->targetToggle()->setChecked(true);
    QVERIFY(f.sheet->targetField()->isVisibleTo(f.sheet.get()));
    // Switching the target on proposes a day two weeks ahead: 5 March plus 14 days.
    QCOMPARE(f.sheet->targetField()->date(), QDate(2024, 3, 19));
    f.sheet->statusBox()->setCurrentIndex(f.sheet->statusBox()->findText(u"Completed"_s));
    // Moves the clock between choosing the status and saving. The completion date must then be the
    // moment of saving, while the target keeps the time of day from before the move.
    f.clock.set(kNow.addSecs(60));
    f.sheet->saveButton()->click();
    // Fourteen calendar days where the user is, across the change to summer time.
    QCOMPARE(f.saved.at(0).targetDate, std::optional<QDateTime>(kNow.toLocalTime().addDays(14)));
    QCOMPARE(f.saved.at(0).startDate, std::nullopt);
    QCOMPARE(f.saved.at(0).status, ProjectStatus::completed);
    QCOMPARE(f.saved.at(0).completedDate, std::optional<QDateTime>(kNow.addSecs(60)));

    Fixture g;
    PlannedProject done = stored();
    done.status = ProjectStatus::completed;
    done.completedDate = kNow.addDays(-2);
    done.targetDate = kNow.addDays(3);
    g.open(done, false);
    g.sheet->targetToggle()->setChecked(false); // the picker keeps its date, the project does not
    g.sheet->saveButton()->click();
    // A project that was already completed keeps its first completion date. Saving it again must
    // not stamp the current time over it.
    QCOMPARE(g.saved.at(0).completedDate, std::optional<QDateTime>(kNow.addDays(-2)));
    QCOMPARE(g.saved.at(0).targetDate, std::nullopt);

    Fixture h;
    h.open(done, false);
    // Leaving the completed status clears the completion date.
    h.sheet->statusBox()->setCurrentIndex(h.sheet->statusBox()->findText(u"In progress"_s));
    h.sheet->startToggle()->setChecked(true);
    h.sheet->startField()->setDate(QDate(2024, 2, 1));
    h.sheet->saveButton()->click();
    QCOMPARE(h.saved.at(0).completedDate, std::nullopt);
    // Only the day is compared, so the time of day stored with it is left open.
    QCOMPARE(h.saved.at(0).startDate->date(), QDate(2024, 2, 1));
}

// Each row's fields are read left to right, the rows top to bottom, the footer last.
void TestProjectEditSheet::tabFollowsReadingOrder()
{
    Fixture f;
    f.open(fresh(), true);
    // Without an active window no widget has the keyboard focus, and focusWidget() could return
    // null.
    QVERIFY(QTest::qWaitForWindowActive(f.sheet.get()));
    f.sheet->nameField()->setText(u"Promo"_s); // Save takes no focus while disabled
    // Both date fields are shown only while their toggle is on, so they become Tab stops only now.
    f.sheet->startToggle()->setChecked(true);
    f.sheet->targetToggle()->setChecked(true);
    ProjectEditSheet &s = *f.sheet;
    const QList<QWidget *> expected{s.nameField(),    s.clientBox(),    s.newClientButton(), s.statusBox(),
                                    s.startToggle(),  s.startField(),   s.targetToggle(),    s.targetField(),
                                    s.priceField(),   s.hoursField(),   s.notesField(),      s.cancelButton(),
                                    s.saveButton()};
    // The focus can sit on an inner child, such as a line edit inside a date field, so it is
    // mapped to the expected widget that contains it. A widget outside the list is returned as it
    // is and makes the final comparison fail.
    const auto stopOf = [&expected](QWidget *focus) -> QWidget * {
        for (QWidget *each : expected)
            if (each == focus || each->isAncestorOf(focus))
                return each;
        return focus;
    };
    s.nameField()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited{stopOf(QApplication::focusWidget())};
    // A date field takes a Tab for each of its parts before it passes the focus on.
    for (int press = 0; press < 40 && visited.size() < expected.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Presses that stay within the same field add nothing. The limit of 40 presses ends the
        // loop if the focus gets stuck or goes round without reaching every stop.
        if (QWidget *stop = stopOf(QApplication::focusWidget()); stop != visited.last())
            visited << stop;
    }
    QCOMPARE(visited, expected);
}

// In a new project the long name is only one of the picker's rows. In the edited one it is also
// the project's own client.
void TestProjectEditSheet::longClientKeepsTheFormInside_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::newRow("new project") << true;
    QTest::newRow("edit project") << false;
}

// One client with a long legal name used to widen the client picker, and with it the
// form, past the sheet: Status, "+" and the target date left the sheet.
void TestProjectEditSheet::longClientKeepsTheFormInside()
{
    QFETCH(bool, isNew);
    const QString client = u"Harbor & Northwind Consolidated Film, Television, Radio and Interactive Media Productions GmbH Essen"_s;
    // Guards the test's premise: shortening the name could let it fit and prove nothing.
    QCOMPARE(client.size(), 100);
    Fixture f;
    f.env.writeDataFile(u"clients.json"_s, QJsonDocument(QJsonObject{{client, QJsonArray()}, {u"Acme"_s, QJsonArray()}}).toJson());
    PlannedProject project = isNew ? fresh() : stored();
    if (!isNew)
        project.clientName = client;
    f.open(project, isNew);
    QVERIFY(QTest::qWaitForWindowExposed(f.sheet.get()));
    // Lets pending layout work finish, since the positions below are only meaningful afterwards.
    QCoreApplication::processEvents();

    auto *scroll = f.sheet->findChild<QScrollArea *>();
    const QRect inside = scroll->viewport()->rect();
    const QList<QWidget *> wanted{f.sheet->statusBox(), f.sheet->newClientButton(), f.sheet->targetToggle(),
                                  f.sheet->nameField(), f.sheet->clientBox()};
    for (QWidget *w : wanted) {
        // Positions are taken relative to the viewport, not the sheet. QRect::right() is left +
        // width - 1, so the last allowed value is one less than the viewport's width.
        const QRect at(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(at.left() >= 0 && at.right() < inside.width(),
                 qPrintable(u"%1 spans %2..%3 in a sheet %4 wide"_s.arg(w->accessibleName()).arg(at.left())
                                .arg(at.right()).arg(inside.width())));
    }
    // Contents wider than the viewport would have to be scrolled sideways, even if the widgets
    // checked above happened to fit.
    QVERIFY(scroll->widget()->width() <= inside.width());

    // The long name is cut in the field, whole in its tooltip, and as chosen.
    NameComboBox *box = f.sheet->clientBox();
    QVERIFY(box);
    // Looked up by item data, which holds the full name whatever the field has room to show.
    box->setCurrentIndex(box->findData(client));
    QCOMPARE(box->currentData().toString(), client);
    QVERIFY(box->shownText() != client && box->shownText().endsWith(u'\u2026'));
    // Sent directly to avoid waiting for the hover delay.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &hover);
    QTRY_COMPARE(QToolTip::text(), client);
}

void TestProjectEditSheet::clientsAndSuggestions()
{
    Fixture f;
    f.env.writeDataFile(u"clients.json"_s, R"({"Zed": [], "Acme": [], "beta": ["Promo"]})");
    QByteArray projects = "{";
    // Two-digit numbers make the order by name match the order by number, so "Bundle 03" can be
    // expected at index 3.
    for (int i = 0; i < 45; ++i)
        projects += QStringLiteral("%1\"Bundle %2\": []").arg(i ? u","_s : QString()).arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    projects += "}";
    f.env.writeDataFile(u"projects.json"_s, projects);
    f.open(stored(), false);
    // Sorted by code point after "None", so the lower-case "beta" follows "Zed".
    QCOMPARE(f.clientEntries(), (QStringList{u"None"_s, u"Acme"_s, u"Zed"_s, u"beta"_s}));
    QCOMPARE(f.sheet->clientBox()->currentText(), u"Acme"_s);
    // The menu stops at 40 of the 45 names.
    QCOMPARE(f.sheet->nameMenu()->actions().size(), 40);
    QCOMPARE(f.sheet->nameMenu()->actions().first()->text(), u"Bundle 00"_s);
    f.sheet->nameMenu()->actions().at(3)->trigger();
    QCOMPARE(f.sheet->nameField()->text(), u"Bundle 03"_s);

    f.sheet->newClientButton()->click(); // the fake sheet creates "Bravo"
    // The new client is inserted at its sorted place and selected at once, without reopening the
    // sheet.
    QCOMPARE(f.clientEntries(), (QStringList{u"None"_s, u"Acme"_s, u"Bravo"_s, u"Zed"_s, u"beta"_s}));
    QCOMPARE(f.sheet->clientBox()->currentText(), u"Bravo"_s);
    // Row 0 is "None", which is saved as no client and not as a client of that name.
    f.sheet->clientBox()->setCurrentIndex(0);
    f.sheet->saveButton()->click();
    QCOMPARE(f.saved.at(0).clientName, std::nullopt);

    Fixture g;
    // Valid JSON of the wrong shape, an array instead of an object, gives an empty client list.
    g.env.writeDataFile(u"clients.json"_s, "[1, 2]");
    g.open(fresh(), true);
    QCOMPARE(g.clientEntries(), QStringList{u"None"_s});
    // With no known project names there is nothing to suggest, so the button is not created.
    QVERIFY(!g.sheet->nameMenuButton());
}

void TestProjectEditSheet::deleteAndFailures()
{
    Fixture f;
    f.open(stored(), false);
    f.sheet->deleteButton()->click();
    QCOMPARE(f.deleted, QStringList{u"A1B2"_s});
    QVERIFY(!f.sheet->isVisible());

    Fixture g;
    g.outcome = JsonFile::EditResult::WriteFailed;
    g.open(stored(), false);
    g.sheet->deleteButton()->click();
    QCOMPARE(g.sheet->failure(), u"Couldn't delete the project. Try again?"_s);
    // A failed delete leaves the sheet open with its message, so the user can try again.
    QVERIFY(g.sheet->isVisible());

    // The board's save path with a failing write: the sheet and its input stay.
    Fixture h;
    // This part uses the real store in place of the recording callbacks. The Fixture above only
    // supplies the environment and the clock, and its own sheet is never opened.
    ProjectEditSheet::Callbacks store;
    store.onSave = [](const PlannedProject &p) { return PlannedProjectsStore::upsert(p); };
    ProjectEditSheet sheet(ProjectEditSheet::Input::load(stored(), false, *SessionLog::load()), store);
    sheet.show();
    sheet.nameField()->setText(u"Brand film v3"_s);
    {
        // The fault lasts only for this block, so the second click below meets a working disk.
        WriteFault fault(u"v2_planned_projects"_s);
        sheet.saveButton()->click();
    }
    QCOMPARE(sheet.failure(), u"Couldn't save v2_planned_projects.json: the disk refused the write. Nothing was changed."_s);
    QVERIFY(sheet.isVisible());
    QCOMPARE(sheet.nameField()->text(), u"Brand film v3"_s);
    QVERIFY(PlannedProjectsStore::loadAll().isEmpty());
    // The same sheet with the same input saves on the second try and only then closes.
    sheet.saveButton()->click();
    QVERIFY(!sheet.isVisible());
    QCOMPARE(PlannedProjectsStore::loadAll().value(0).name, u"Brand film v3"_s);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet (fixed size) for a stored
// project, scrolled to the top and to the end, and a new one, light and dark.
void TestProjectEditSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    Screenshots::inBothAppearances([&](const QString &scheme) {
        Fixture f;
        f.env.writeDataFile(u"clients.json"_s, R"({"Acme": [], "Nova Studio": []})");
        f.env.writeDataFile(u"projects.json"_s, R"({"Brand film": [], "Spring campaign": []})");
        PlannedProject project = stored();
        project.name = u"The Big Film"_s;
        project.targetDate = kNow.addDays(20);
        project.notes = u"Two rounds of revisions included."_s;
        f.open(project, false);
        Screenshots::save(f.sheet.get(), u"project-edit"_s, scheme);
        // Puts the error message under the price into the second picture.
        typeInto(f.sheet->priceField(), u"1e400"_s);
        // Focus can scroll the area by itself, so it is set, given time to act, and only then is
        // the bar moved to the end.
        f.sheet->notesField()->setFocus();
        QTest::qWait(20);
        QScrollArea *scroll = f.sheet->findChild<QScrollArea *>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        Screenshots::save(f.sheet.get(), u"project-edit-end"_s, scheme);
        Fixture g;
        g.open(fresh(), true);
        // "Ad" yields no keywords, so this picture includes the warning about too few.
        g.sheet->nameField()->setText(u"Ad"_s);
        Screenshots::save(g.sheet.get(), u"project-new"_s, scheme);
    });
}

// The moc file has to be included below because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestProjectEditSheet)
#include "tst_project_edit_sheet.moc"
