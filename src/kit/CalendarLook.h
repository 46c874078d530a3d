#pragma once

class QCalendarWidget;

// The month calendar a date field opens, in the brand's colours: the panel's fill
// and text, a quiet month bar with the kit's chevrons, no week numbers, weekends
// in the ordinary text colour and the chosen day in the brand's blue. The colours
// are taken afresh each time the calendar shows, so it follows the appearance.
namespace CalendarLook {

// Dresses `calendar` now and on every show. Safe to call more than once.
void follow(QCalendarWidget *calendar);

} // namespace CalendarLook
