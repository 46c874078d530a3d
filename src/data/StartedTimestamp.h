#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

// When a log row started: Unix seconds, or a text in one of a few ISO-like forms.
// The form read is the form kept, so edits write a start back the way they found it.
class StartedTimestamp
{
public:
    static StartedTimestamp timestamp(double unixSeconds) { return StartedTimestamp(unixSeconds); }
    static StartedTimestamp iso(const QString &text) { return StartedTimestamp(text); }

    bool isTimestamp() const { return std::holds_alternative<double>(m_value); }
    bool isIso() const { return std::holds_alternative<QString>(m_value); }
    double seconds() const { return isTimestamp() ? std::get<double>(m_value) : 0.0; }
    QString text() const { return isIso() ? std::get<QString>(m_value) : QString(); }

    // The point in time, or none when an iso text matches no known form.
    std::optional<QDateTime> date() const;

    // The first form that accepts the whole text wins: RFC 3339 with and without a
    // fraction (zone required), then local "yyyy-MM-ddTHH:mm:ss.SSSSSS",
    // "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
    static std::optional<QDateTime> parseTolerant(const QString &text);
    // RFC 3339 alone: a date, "T", a time with or without a fraction, and a zone.
    static std::optional<QDateTime> parseInternetDateTime(const QString &text);

    bool operator==(const StartedTimestamp &other) const = default;

private:
    explicit StartedTimestamp(double s) : m_value(s) {}
    explicit StartedTimestamp(const QString &t) : m_value(t) {}
    std::variant<double, QString> m_value;
};
