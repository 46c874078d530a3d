#pragma once

#include "data/PlannedProject.h"
#include "data/SessionAssignmentStore.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// Decides which planned project each tracked session belongs to: a manual correction
// wins; otherwise the one project sharing the most words (at least two, no tie at
// the top) takes it; every other session waits in the Unassigned inbox.
namespace ProjectAssignment {

// A correction holding this pins its session to the inbox. It is also the id of the
// Unassigned entity of the time engine.
inline const QString unassignedMarker = QStringLiteral(u"\u00B7unassigned\u00B7");

struct SessionInput
{
    QString name;
    std::optional<QDateTime> date; // local midnight of the latest day with a row
    qint64 seconds = 0;
    bool billed = false;

    bool operator==(const SessionInput &) const = default;
};

struct ProjectInput
{
    QString id;
    QString name;
    std::optional<QString> clientName;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> invoicedAt;

    static ProjectInput from(const PlannedProject &project);
    bool operator==(const ProjectInput &) const = default;
};

struct Resolved
{
    QHash<QString, QList<SessionInput>> byProject; // project id → its sessions, input order
    QList<SessionInput> unassigned;                // input order
};

using Corrections = SessionAssignmentStore::Corrections;

// The session name lower-cased and reduced to letters, combining marks and numbers,
// in canonical composed form: the key of a correction. A name with none of those
// stands for itself, so that "---" and an emoji alone are not one session.
QString matchKey(const QString &name);

// A key that is a whole name standing for itself (see matchKey).
bool standsForItself(const QString &key);

// Where the correction for a name of match key `key` is stored in `keys` (a map of
// corrections or a set of their keys): under the key itself, else, for a name that
// stands for itself, under the empty key older files filed every such name by.
template<typename Keys>
typename Keys::const_iterator findCorrection(const Keys &keys, const QString &key)
{
    auto it = keys.constFind(key);
    if (it == keys.cend() && standsForItself(key))
        it = keys.constFind(QString());
    return it;
}

// Lower-case words of at least three characters (user-perceived), cut at anything
// that is neither a letter nor a number, without the stop words.
QSet<QString> tokens(const QString &text);

Resolved resolve(const QList<ProjectInput> &projects, const QList<SessionInput> &sessions,
                 const Corrections &corrections);

// resolve() for a log that grows and changes a little between calls. Every name's
// match key and words are kept, and its project for as long as the projects and the
// corrections stay the same: a name seen before with the same latest day is not
// matched again, a new name is matched alone, and only new projects or corrections
// match every name again. Not thread-safe; one caller at a time.
class Matcher
{
public:
    Matcher();
    ~Matcher();
    Matcher(const Matcher &) = delete;
    Matcher &operator=(const Matcher &) = delete;

    Resolved resolve(const QList<ProjectInput> &projects, const QList<SessionInput> &sessions,
                     const Corrections &corrections);
    // resolve() for a few sessions of a log of `logNames` names, whose others keep
    // their last match; only under the rules of the last resolve() (see rules()).
    Resolved resolveSome(const QList<SessionInput> &sessions, qsizetype logNames);
    // The sessions the last resolve() had to match, not finding them kept.
    qsizetype lastMatched() const;
    // Counts up whenever the projects or the corrections differ from the last call's,
    // which drops every match: 0 before the first.
    quint64 rules(const QList<ProjectInput> &projects, const Corrections &corrections);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace ProjectAssignment
