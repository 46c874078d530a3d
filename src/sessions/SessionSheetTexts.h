#pragma once

#include "models/SessionSpans.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

// The fixed wording of the session sheets, and the texts they compute from values.
namespace SessionSheetTexts {

// Adding a session by hand.
QString createTitle();
QString createSubtitle();
QString createAction();
QString createNameHint();
QString createClosingHint();
QString createFailed();

// Splitting a session.
QString splitTitle();
// "Reel  ·  1h 00m total"
QString splitSubtitle(const QString &sourceName, qint64 totalSeconds);
// "Split into 3 sessions"
QString splitAction(int segments);
// "3 of 6 segments"
QString splitCounter(int segments, int maximum);
QString splitHint(const QString &sourceName);
QString splitFailed();
// The session's rows no longer add up to what the sheet showed.
QString splitChanged(qint64 secondsNow);

// Merging one session into another.
QString mergeTitle();
// "Reel  ·  1h 30m"
QString mergeSubtitle(const QString &sourceName, qint64 sourceSeconds);
QString mergeNoCandidates();
QString mergePickPrompt();
// "1h 01m → 2h 31m"
QString mergeChange(qint64 before, qint64 after);
QString mergeHint(const QString &sourceName);
QString mergeFailed();

// Inspecting one session's log.
QString inspectEmpty();
// "1 span", "3 spans"
QString spanCount(qsizetype count);
QString inspectTotal(qint64 seconds);
// The earliest and the latest start as "Mar 8, 2024 – Mar 9, 2024" (one date when
// they fall on one day) in the locale's month names; the span count when no span
// has a start.
QString inspectDates(const QList<SessionSpans::Span> &spans, const QLocale &locale = QLocale());
// "9:00 AM – 10:30 AM" in the locale's short time; the start alone for a span under
// a second, nothing without a start.
QString spanTimes(const SessionSpans::Span &span, const QLocale &locale = QLocale());

} // namespace SessionSheetTexts
