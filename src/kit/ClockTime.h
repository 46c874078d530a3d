#pragma once

#include <QLocale>
#include <QTime>

// A time of day in the locale's short format, to the minute: where that format
// carries seconds (the C and POSIX locales), they are left out.
namespace ClockTime {

QString format(const QLocale &locale = QLocale());
QString text(const QTime &time, const QLocale &locale = QLocale());

} // namespace ClockTime
