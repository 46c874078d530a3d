#include "kit/BrandStyle.h"
#include "style/BrandColor.h"
#include "support-ui/Screenshots.h"
#include "support/TestAppearance.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

// A date field's calendar pop-up under the program's style: the brand's colours
// for the appearance in force when it opens, no Fusion blue month bar, no red
// weekends, no week numbers.
class TestCalendarLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { BrandStyle::install(); }
    void popupFollowsTheAppearance_data();
    void popupFollowsTheAppearance();
    void cleanupTestCase() { testAppearance().setForced(std::nullopt); }
};

void TestCalendarLook::popupFollowsTheAppearance_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestCalendarLook::popupFollowsTheAppearance()
{
    QFETCH(bool, dark);
    // Opened once in the other appearance first: the pop-up is made once and kept.
    testAppearance().setForced(dark ? Appearance::light : Appearance::dark);
    QWidget window;
    auto *field = new QDateEdit(QDate(2026, 12, 17), &window);
    field->setCalendarPopup(true);
    (new QVBoxLayout(&window))->addWidget(field);
    window.resize(320, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCalendarWidget *calendar = field->calendarWidget();
    calendar->window()->show();
    calendar->window()->hide();

    testAppearance().setForced(dark ? Appearance::dark : Appearance::light);
    calendar->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar->window()));
    const QColor panel = BrandColor::panel().in(calendar);
    QCOMPARE(calendar->palette().color(QPalette::Base), panel);
    QCOMPARE(calendar->palette().color(QPalette::Text), BrandColor::text().in(calendar));
    QCOMPARE(calendar->window()->palette().color(QPalette::Window), panel);
    auto *bar = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    QVERIFY(bar);
    QCOMPARE(bar->palette().color(QPalette::Highlight), BrandColor::panel2().in(calendar));
    QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), BrandColor::text().in(calendar));
    // The month arrows are the kit's chevrons, not the style's.
    auto *previous = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    QVERIFY(previous && !previous->icon().isNull());

    // Drawn: the pop-up's middle is the panel, not Fusion's light grey or blue.
    const QImage picture = calendar->window()->grab().toImage();
    const QColor corner = picture.pixelColor(picture.width() / 2, picture.height() - 3);
    QVERIFY2(qAbs(corner.lightness() - panel.lightness()) < 40, qPrintable(corner.name()));
    if (!Screenshots::folder().isEmpty())
        Screenshots::save(calendar->window(), QStringLiteral("date-popup"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    calendar->window()->hide();
}

QTEST_MAIN(TestCalendarLook)
#include "tst_calendar_look.moc"
