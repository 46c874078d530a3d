#include "engine/ProjectAssignment.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace ProjectAssignment {

namespace {

constexpr qsizetype kMinimumWordLength = 3;
constexpr int kMinimumScore = 2;

bool isStopWord(const QString &word)
{
    static const QSet<QString> stopWords{u"the"_s, u"and"_s, u"for"_s, u"with"_s, u"from"_s};
    return stopWords.contains(word);
}

char32_t codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

qsizetype codePointLength(char32_t cp)
{
    return QChar::requiresSurrogates(cp) ? 2 : 1;
}

// Letters and numbers in the Unicode sense, plus the circled and squared Latin letters
// that Unicode counts as alphabetic although their category is a symbol.
bool extendsWord(char32_t cp)
{
    if (QChar::isLetterOrNumber(cp))
        return true;
    return (cp >= 0x24B6 && cp <= 0x24E9) || (cp >= 0x1F130 && cp <= 0x1F149)
        || (cp >= 0x1F150 && cp <= 0x1F169) || (cp >= 0x1F170 && cp <= 0x1F189);
}

// What a match key keeps of a name.
bool keeps(char32_t cp)
{
    return QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
}

QString folded(const QString &text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Collects words while text is walked one user-perceived character at a time.
class WordCutter
{
public:
    void extend(QStringView character)
    {
        m_word += character;
        ++m_length;
    }
    void end()
    {
        if (m_length >= kMinimumWordLength && !isStopWord(m_word))
            m_words.insert(m_word);
        m_word.clear();
        m_length = 0;
    }
    QSet<QString> take()
    {
        end();
        return std::move(m_words);
    }

private:
    QString m_word;
    qsizetype m_length = 0;
    QSet<QString> m_words;
};

// Words as small ids, numbered once per resolution.
using WordIds = std::vector<qint32>;

struct Candidate
{
    const ProjectInput *project;
    std::optional<qint64> earliestMs; // start of the start date's local day
};

// Only words some project has can score, so the others are dropped.
WordIds idsOf(const QSet<QString> &words, QHash<QString, qint32> &wordIds, bool addNew)
{
    WordIds ids;
    ids.reserve(size_t(words.size()));
    for (const QString &word : words) {
        auto it = wordIds.constFind(word);
        if (it == wordIds.cend()) {
            if (!addNew)
                continue;
            it = wordIds.insert(word, qint32(wordIds.size()));
        }
        ids.push_back(*it);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The projects that can take a session by its words, indexed by word: a session then
// counts its shared words only with the few projects that have any of its words,
// instead of being compared with every project.
class CandidateIndex
{
public:
    CandidateIndex(const QList<ProjectInput> &projects, QHash<QString, qint32> &wordIds)
    {
        // A later project with the same id replaces the words of an earlier one.
        QHash<QString, WordIds> keywords;
        for (const ProjectInput &project : projects) {
            QSet<QString> words = tokens(project.name);
            if (project.clientName)
                words.unite(tokens(*project.clientName));
            keywords.insert(project.id, idsOf(words, wordIds, true));
        }
        m_byWord.resize(size_t(wordIds.size()));
        m_candidates.reserve(size_t(projects.size()));
        for (const ProjectInput &project : projects) {
            if (project.invoicedAt)
                continue;
            std::optional<qint64> earliestMs;
            if (project.startDate)
                earliestMs = project.startDate->toLocalTime().date().startOfDay().toMSecsSinceEpoch();
            const qint32 index = qint32(m_candidates.size());
            m_candidates.push_back({&project, earliestMs});
            for (qint32 word : keywords.value(project.id))
                m_byWord[size_t(word)].push_back(index);
        }
        m_shared.assign(m_candidates.size(), 0);
    }

    // The one project sharing the most words (at least the minimum) with a session of
    // these words, or none when there is none or a tie at the top.
    const ProjectInput *best(const WordIds &words, const std::optional<QDateTime> &date)
    {
        m_touched.clear();
        for (qint32 word : words) {
            for (qint32 index : m_byWord[size_t(word)]) {
                if (m_shared[size_t(index)]++ == 0)
                    m_touched.push_back(index);
            }
        }
        // The session's moment costs a time-zone conversion: only taken when a
        // scoring project has a start date to hold it back.
        std::optional<std::optional<qint64>> sessionMs;
        const ProjectInput *winner = nullptr;
        int bestScore = 0;
        bool tie = false;
        for (qint32 index : m_touched) {
            const int score = std::exchange(m_shared[size_t(index)], 0);
            if (score < kMinimumScore || score < bestScore)
                continue;
            const Candidate &candidate = m_candidates[size_t(index)];
            if (candidate.earliestMs) {
                if (!sessionMs)
                    sessionMs = date ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt;
                if (*sessionMs && **sessionMs < *candidate.earliestMs)
                    continue;
            }
            if (score > bestScore) {
                winner = candidate.project;
                bestScore = score;
                tie = false;
            } else {
                tie = true;
            }
        }
        return tie ? nullptr : winner;
    }

private:
    std::vector<Candidate> m_candidates;     // projects not yet invoiced, input order
    std::vector<std::vector<qint32>> m_byWord; // word id → candidates having it
    std::vector<int> m_shared;               // per candidate, words shared with this session
    std::vector<qint32> m_touched;           // candidates sharing at least one word
};

// What matching needs of a name alone, whatever the projects.
struct NameFacts
{
    QString key;
    QSet<QString> words;

    static NameFacts of(const QString &name) { return {matchKey(name), tokens(name)}; }
};

// The projects and corrections every session is matched against.
class Rules
{
public:
    Rules(const QList<ProjectInput> &projects, const Corrections &corrections)
        : m_projects(projects), m_corrections(corrections), m_index(m_projects, m_wordIds)
    {
        for (const ProjectInput &project : m_projects)
            m_projectIds.insert(project.id);
    }

    bool sameAs(const QList<ProjectInput> &projects, const Corrections &corrections) const
    {
        return projects == m_projects && corrections == m_corrections;
    }

    // One session's project id, or none for the inbox.
    std::optional<QString> assignment(const NameFacts &name, const std::optional<QDateTime> &date)
    {
        const auto correction = findCorrection(m_corrections, name.key);
        if (correction != m_corrections.cend()) {
            if (*correction == unassignedMarker)
                return std::nullopt;
            if (m_projectIds.contains(*correction))
                return *correction;
            // A correction naming a project that is gone falls through to the words.
        }

        const WordIds words = idsOf(name.words, m_wordIds, false);
        if (words.size() < size_t(kMinimumScore))
            return std::nullopt;
        if (const ProjectInput *best = m_index.best(words, date))
            return best->id;
        return std::nullopt;
    }

private:
    const QList<ProjectInput> m_projects; // the index points into these
    const Corrections m_corrections;
    QHash<QString, qint32> m_wordIds;
    CandidateIndex m_index;
    QSet<QString> m_projectIds;
};

void place(Resolved &resolved, const SessionInput &session, const std::optional<QString> &id)
{
    if (id)
        resolved.byProject[*id].append(session);
    else
        resolved.unassigned.append(session);
}

} // namespace

ProjectInput ProjectInput::from(const PlannedProject &p)
{
    return {p.id, p.name, p.clientName, p.startDate, p.invoicedAt};
}

QString matchKey(const QString &name)
{
    const QString text = folded(name);
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = codePointAt(text, i);
        const qsizetype length = codePointLength(cp);
        if (keeps(cp))
            key += QStringView(text).sliced(i, length);
        i += length;
    }
    return key.isEmpty() ? name : key;
}

bool standsForItself(const QString &key)
{
    return !key.isEmpty() && !keeps(codePointAt(key, 0));
}

QSet<QString> tokens(const QString &text)
{
    const QString lower = folded(text);
    WordCutter cutter;
    if (isAscii(lower)) {
        // Every ASCII character is one user-perceived character (a CR LF pair is one,
        // but neither half is part of a word).
        for (qsizetype i = 0; i < lower.size(); ++i) {
            if (lower[i].isLetterOrNumber())
                cutter.extend(QStringView(lower).sliced(i, 1));
            else
                cutter.end();
        }
        return cutter.take();
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lower);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QStringView character = QStringView(lower).sliced(start, end - start);
        if (extendsWord(codePointAt(character, 0)))
            cutter.extend(character);
        else
            cutter.end();
        start = end;
    }
    return cutter.take();
}

Resolved resolve(const QList<ProjectInput> &projects, const QList<SessionInput> &sessions,
                 const Corrections &corrections)
{
    Rules rules(projects, corrections);
    Resolved resolved;
    for (const SessionInput &session : sessions)
        place(resolved, session, rules.assignment(NameFacts::of(session.name), session.date));
    return resolved;
}

struct Matcher::State
{
    // A name's project as last matched, and the day that match was made for.
    struct Match
    {
        std::optional<QDateTime> date;
        std::optional<QString> id;
    };

    std::unique_ptr<Rules> rules;
    QHash<QString, NameFacts> names;
    QHash<QString, Match> matches;
    qsizetype matched = 0;
    quint64 generation = 0;
};

Matcher::Matcher() : d(std::make_unique<State>()) {}
Matcher::~Matcher() = default;

qsizetype Matcher::lastMatched() const
{
    return d->matched;
}

quint64 Matcher::rules(const QList<ProjectInput> &projects, const Corrections &corrections)
{
    if (!d->rules || !d->rules->sameAs(projects, corrections)) {
        d->rules = std::make_unique<Rules>(projects, corrections);
        d->matches.clear();
        ++d->generation;
    }
    return d->generation;
}

Resolved Matcher::resolve(const QList<ProjectInput> &projects, const QList<SessionInput> &sessions,
                          const Corrections &corrections)
{
    rules(projects, corrections);
    return resolveSome(sessions, sessions.size());
}

Resolved Matcher::resolveSome(const QList<SessionInput> &sessions, qsizetype logNames)
{
    // Names renamed away pile up; past a few times the log's names they are let go.
    if (d->names.size() > 4 * logNames + 1024) {
        d->names.clear();
        d->matches.clear();
    }
    d->matched = 0;
    Resolved resolved;
    for (const SessionInput &session : sessions) {
        auto match = d->matches.find(session.name);
        if (match == d->matches.end() || match->date != session.date) {
            auto facts = d->names.constFind(session.name);
            if (facts == d->names.cend())
                facts = d->names.insert(session.name, NameFacts::of(session.name));
            match = d->matches.insert(session.name, {session.date, d->rules->assignment(*facts, session.date)});
            ++d->matched;
        }
        place(resolved, session, match->id);
    }
    return resolved;
}

} // namespace ProjectAssignment
