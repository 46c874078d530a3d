#pragma once

#include "models/ArchiveGroup.h"

#include <QString>

// Every text of the Archive tab, from values. Names, apps and dates are shown as
// they are stored.
namespace ArchiveTexts {

QString title();
QString subtitle();
QString searchPlaceholder();
QString clearSearch();

QString sessionCount(qsizetype visible); // "1 session", "12 sessions"
// "· matching "…"" while anything is typed, spaces included; empty otherwise.
QString matching(const QString &search);
// The list's empty state, by whether anything is typed.
QString emptyList(const QString &search);
QString emptyListSymbol(const QString &search);

QString logCount(qsizetype logs); // "1 log", "3 logs"
// List row: "3 logs · 2025-03-14", or only the count without a date.
QString rowSubtitle(const ArchiveGroup &group);
// Detail header: "6 logs · 2 billed · in A, B"; the billed part only when some but not all are.
QString detailSubtitle(const ArchiveGroup &group);

QString noSelection();
QString logDate(const LogRow &log); // "—" without a date
QString logApp(const LogRow &log);  // "Unknown" without an app
QString logDuration(const LogRow &log);
QString total();

} // namespace ArchiveTexts
