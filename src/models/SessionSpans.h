#pragma once

#include "data/SessionRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One session's stretches of work as the inspect sheet lists them: the segments of
// its first bundle row when that row has any, else its rows; ordered by start with
// the unstarted first, ties kept in file order.
namespace SessionSpans {

struct Span
{
    std::optional<QString> app;
    std::optional<QString> project;
    std::optional<QDateTime> started;
    qint64 duration = 0;
    friend bool operator==(const Span &, const Span &) = default;
};

QList<Span> build(const SessionsFile &log, const QString &sessionName);
qint64 totalSeconds(const QList<Span> &spans);

// The name shown for a span: its application, or "Unknown app".
QString displayName(const Span &span);
// Photo applications (Lightroom, Imagen) never show a project line; other spans
// show theirs when it names something other than the session.
bool showsProjectLine(const Span &span, const QString &sessionName);

} // namespace SessionSpans
