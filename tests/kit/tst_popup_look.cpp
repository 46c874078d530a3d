#include "kit/BrandStyle.h"
#include "kit/PopupLook.h"
#include "projects/ProjectSessionChip.h"
#include "style/BrandColor.h"
#include "support/TestAppearance.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QCalendarWidget>
#include <QMenu>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

// What opens over a window, under the program's style, in the appearance in force:
// the panel's fill inside an edge with rounded corners, and the brand's highlight
// on a menu's chosen row; check boxes filled when on.
class TestPopupLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { BrandStyle::install(); }
    void cleanupTestCase() { testAppearance().setForced(std::nullopt); }
    void popups_data();
    void popups();
    void menuWithADestructiveItem_data();
    void menuWithADestructiveItem();
};

namespace {
// Cut to the rounded shape: the corner is outside, the middle inside.
void checkRounded(const QWidget *popup)
{
    QVERIFY(!popup->mask().isEmpty());
    QVERIFY(!popup->mask().contains(QPoint(0, 0)));
    QVERIFY(!popup->mask().contains(QPoint(popup->width() - 1, popup->height() - 1)));
    QVERIFY(popup->mask().contains(popup->rect().center()));
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 12;
}

// Pixels of red ink in a row of a menu's picture, the row's icon left out: red well
// above green and blue, which neither the panels, the grey texts nor the amber highlight are.
int redInkIn(const QImage &picture, QRect row)
{
    row.setLeft(row.left() + row.width() / 4);
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += c.red() - std::max(c.green(), c.blue()) > 100;
        }
    return count;
}
} // namespace

void TestPopupLook::popups_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestPopupLook::popups()
{
    QFETCH(bool, dark);
    testAppearance().setForced(dark ? Appearance::dark : Appearance::light);
    QWidget window;
    auto *check = new QCheckBox(QStringLiteral("Set target"), &window);
    check->setChecked(true);
    auto *date = new QDateEdit(QDate(2026, 12, 17), &window);
    date->setCalendarPopup(true);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(check);
    column->addWidget(date);
    window.resize(300, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QMenu menu(&window);
    menu.addAction(QStringLiteral("Inspect Project"));
    QAction *edit = menu.addAction(QStringLiteral("Edit project\u2026"));
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    checkRounded(&menu);
    const QImage plain = menu.grab().toImage();
    // Beside the rows, inside the edge: the panel of the appearance in force.
    QVERIFY(near(plain.pixelColor(plain.width() / 2, 2), BrandColor::panel().in(&menu)));
    menu.setActiveAction(edit);
    const QImage chosen = menu.grab().toImage();
    const QRect row = menu.actionGeometry(edit);
    QVERIFY(near(chosen.pixelColor(row.center().x(), row.center().y() - 4), QColor(BrandColor::amber())));
    menu.hide();

    QToolTip::showText(window.mapToGlobal(QPoint(5, 5)), QStringLiteral("Harbor & Northwind"), &window);
    const auto shownTip = []() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                return w;
        return nullptr;
    };
    QTRY_VERIFY(shownTip());
    QWidget *tip = shownTip();
    checkRounded(tip);
    QCOMPARE(tip->palette().color(QPalette::ToolTipText), BrandColor::text().in(tip));
    QToolTip::hideText();

    QWidget *calendar = date->calendarWidget()->window();
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));
    checkRounded(calendar);
    // The calendar sits inside the edge the pop-up draws around it.
    QVERIFY(date->calendarWidget()->geometry().left() >= PopupLook::kInset);
    calendar->hide();

    const QImage box = check->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(check);
    const QRect indicator = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    int amber = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            amber += near(box.pixelColor(x, y), QColor(BrandColor::amber()));
    QVERIFY2(amber * 3 > indicator.width() * indicator.height(), qPrintable(QString::number(amber)));
}

void TestPopupLook::menuWithADestructiveItem_data()
{
    popups_data();
}

// The board's session menu, with its red Delete: the kit's panel and highlight, as
// every other menu, and the Delete row's text red whether chosen or not.
void TestPopupLook::menuWithADestructiveItem()
{
    QFETCH(bool, dark);
    testAppearance().setForced(dark ? Appearance::dark : Appearance::light);
    QWidget window;
    window.resize(300, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ProjectSessionChip::Inputs inputs;
    inputs.summary.name = QStringLiteral("Brand film edit");
    inputs.assignTargets = {ProjectRef{QStringLiteral("p1"), QStringLiteral("Brand Film")}};
    std::unique_ptr<QMenu> menu(ProjectSessionChip::menuFor(inputs, {}, &window));
    QVERIFY(menu);
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    checkRounded(menu.get());

    const QList<QAction *> items = menu->actions();
    QAction *remove = items.last();
    QVERIFY(remove->text().startsWith(QStringLiteral("Delete")));
    QAction *inspect = items.first();
    const QImage plain = menu->grab().toImage();
    QVERIFY(near(plain.pixelColor(plain.width() / 2, 2), BrandColor::panel().in(menu.get())));
    QVERIFY(redInkIn(plain, menu->actionGeometry(remove)) > 10);
    QCOMPARE(redInkIn(plain, menu->actionGeometry(inspect)), 0);

    for (QAction *chosen : {inspect, remove}) {
        menu->setActiveAction(chosen);
        const QImage picture = menu->grab().toImage();
        const QRect row = menu->actionGeometry(chosen);
        QVERIFY(near(picture.pixelColor(row.center().x(), row.center().y() - 4), QColor(BrandColor::amber())));
        QCOMPARE(redInkIn(picture, row) > 10, chosen == remove);
    }
}

QTEST_MAIN(TestPopupLook)
#include "tst_popup_look.moc"
