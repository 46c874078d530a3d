/*
 * Dresses a QCalendarWidget in brand colours through its palettes, text formats and arrow icons.
 * These hold resolved colours rather than tokens, so they go stale when the appearance changes.
 * follow() therefore dresses the calendar once and leaves an event filter on it that dresses it
 * again at each showing.
 */
#include "kit/CalendarLook.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QTextCharFormat>
#include <QToolButton>

namespace CalendarLook {

namespace {

const char *const kFollowed = "hourloomCalendarLook";

QPalette surface(const QCalendarWidget *calendar)
{
    QPalette p = calendar->palette();
    const QColor panel = BrandColor::panel().in(calendar);
    const QColor text = BrandColor::text().in(calendar);
    // Same colours in all three groups, so the calendar does not change when its window loses
    // focus. The loop also sets the disabled text, so the hint colour has to be set after it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, panel);
        p.setColor(group, QPalette::Base, panel);
        p.setColor(group, QPalette::AlternateBase, BrandColor::panel2().in(calendar));
        p.setColor(group, QPalette::Button, panel);
        p.setColor(group, QPalette::Highlight, BrandColor::blue());
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Text, text);
    }
    // Days of the months before and after are drawn in the disabled text colour.
    p.setColor(QPalette::Disabled, QPalette::Text, BrandColor::hint().in(calendar));
    return p;
}

// The month bar takes the highlight role as its fill: here a quiet panel.
QPalette monthBar(const QCalendarWidget *calendar, QPalette p)
{
    // Works on its own copy of the palette, so the calendar itself keeps the blue highlight for
    // the selected day.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Highlight, BrandColor::panel2().in(calendar));
        p.setColor(group, QPalette::HighlightedText, BrandColor::text().in(calendar));
    }
    return p;
}

void dress(QCalendarWidget *calendar)
{
    const QPalette p = surface(calendar);
    calendar->setPalette(p);
    // The month bar and its arrows are found by the object names Qt gives them; one that is not
    // found is skipped.
    if (QWidget *bar = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar")))
        bar->setPalette(monthBar(calendar, p));
    // The pop-up around the calendar is a window of its own and keeps no palette of ours.
    if (QWidget *popup = calendar->window(); popup != calendar)
        popup->setPalette(p);

    const QColor ink = BrandColor::muted().in(calendar);
    const std::pair<const char *, const char *> arrows[] = {{"qt_calendar_prevmonth", "chevron.left"},
                                                            {"qt_calendar_nextmonth", "chevron.right"}};
    for (const auto &[name, symbol] : arrows) {
        if (auto *button = calendar->findChild<QToolButton *>(QLatin1String(name)))
            button->setIcon(SymbolIcon::icon(QLatin1String(symbol), ink));
    }

    QTextCharFormat header;
    header.setForeground(BrandColor::muted().in(calendar));
    header.setFont(BrandFont::small());
    calendar->setHeaderTextFormat(header);
    QTextCharFormat day;
    day.setForeground(BrandColor::text().in(calendar));
    // Covers all seven days, Monday (1) to Sunday (7), because Qt would otherwise show the weekend
    // in red.
    for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(weekday), day);
}

class Follower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because follow() installs this filter on calendars only. Returning false
        // lets the event carry on to the calendar.
        if (event->type() == QEvent::Show)
            dress(static_cast<QCalendarWidget *>(watched));
        return false;
    }
};

}

void follow(QCalendarWidget *calendar)
{
    // The property marks a calendar that already has its filter, so repeated calls do not stack up
    // more of them. Null is ignored.
    if (!calendar || calendar->property(kFollowed).toBool())
        return;
    calendar->setProperty(kFollowed, true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    // The calendar is the filter's parent and deletes it along with itself.
    calendar->installEventFilter(new Follower(calendar));
    // Dressed at once as well, since a calendar already on screen may get no further show event.
    dress(calendar);
}

} // namespace CalendarLook
