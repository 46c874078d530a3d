/*
 * Builds a session log, planned projects, corrections and invoices as JSON bytes. generate() first
 * fixes the list of names, with the clients' works in front and the odd names behind, then draws
 * rows from the oldest day to the newest, and the corrections and invoices after them. All of
 * these draws come from one Generator, so their order shapes the result; the names and the planned
 * projects use none of them and stay the same for every seed.
 */
#include "SessionLogGenerator.h"

#include "engine/ProjectAssignment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimeZone>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Written as the tracker writes them, several forms per application.
const QStringList kApps{
    u"Adobe Photoshop"_s,    u"Photoshop"_s,        u"Adobe Premiere Pro"_s, u"Premiere Pro"_s,
    u"Adobe After Effects"_s, u"After Effects"_s,   u"DaVinci Resolve"_s,    u"Blender"_s,
    u"Final Cut Pro"_s,       u"Logic Pro"_s,       u"Adobe Illustrator"_s,  u"Lightroom Classic"_s,
    u"Adobe Audition"_s,      u"Adobe InDesign"_s,  u"Claude"_s,             u"Figma"_s};
const QStringList kClients{u"Acme"_s,   u"Northwind"_s, u"Globex"_s,  u"Initech"_s,  u"Umbrella"_s,
                           u"Hooli"_s,  u"Vandelay"_s,  u"Stark"_s,   u"Wayne"_s,    u"Tyrell"_s};
const QStringList kWorks{u"Promo"_s,  u"Launch"_s,  u"Teaser"_s,    u"Brand Film"_s, u"Podcast"_s,
                         u"Poster"_s, u"Catalogue"_s, u"Interview"_s, u"Reel"_s,     u"Keynote"_s};
const QStringList kSuffixes{u"cut"_s, u"grade"_s, u"v2"_s, u"final"_s, u"draft"_s, u"mix"_s};
// Words of the other names: none is a client's or a work's, so they match no project.
const QStringList kOddWords{
    u"storyboard"_s, u"retouch"_s, u"wedding"_s, u"portrait"_s, u"selects"_s, u"timeline"_s, u"export"_s,
    u"b-roll"_s, u"colour pass"_s, u"thumbnail"_s, u"moodboard"_s, u"Café Lumière"_s, u"Überarbeitung"_s,
    u"Концепт обложки"_s, u"東京 撮影"_s, u"Zürich Fête"_s, u"ñandú"_s, u"señal"_s, u"Ωmega"_s, u"🎬 take"_s,
    u"sound design"_s, u"IMG"_s, u"DSC"_s, u"Untitled"_s, u"Screen Recording"_s, u"copy"_s, u"old"_s};
// Counted in UTF-16 units, as QString counts, with the closing number included.
constexpr qsizetype kLongestName = 80;

// Holds the one random engine behind the rows, corrections and invoice states. below() needs n
// above 0.
class Generator
{
public:
    explicit Generator(quint64 seed) : m_random(seed) {}

    int below(int n) { return int(m_random() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QJsonObject segment(const QString &name, qint64 seconds)
    {
        QJsonObject s{{"app", kApps[below(kApps.size())]}, {"duration", seconds}};
        if (!chance(15)) // some segments carry no session of their own
            s.insert("project", name);
        return s;
    }

    // Most rows go to the clients' works; the rest to the other names busy around
    // that point of the log.
    QJsonObject row(const QDate &day, const QStringList &names, double at, bool old)
    {
        // Zero or less when the list holds no odd names; each row then takes a client's work.
        const qsizetype odd = names.size() - SessionLogGenerator::kSessionNameCount;
        QString name;
        if (odd <= 0 || chance(70)) {
            name = names[below(int(qMin<qsizetype>(names.size(), SessionLogGenerator::kSessionNameCount)))];
        } else {
            // A window of 81 names slides along the odd ones as the log advances, so each is busy
            // for a while and then gone. With 3033 odd names, a row halfway through picks from
            // 1476 to 1556. At both ends of the log the pick is clamped into the list.
            const qsizetype centre = qsizetype(at * double(odd));
            const qsizetype pick = qBound<qsizetype>(0, centre - 40 + below(81), odd - 1);
            name = names[SessionLogGenerator::kSessionNameCount + pick];
        }
        const qint64 seconds = 60 + below(5400);
        QJsonObject r{{"date", day.toString(Qt::ISODate)}, {"project", name}, {"duration", seconds},
                      {"started", double(day.startOfDay().toSecsSinceEpoch() + 8 * 3600 + below(36000))}};
        // Out of a hundred rows about 5 are bundles, 4 manual, 2 split and the other 89 plain ones
        // of a single application.
        const int kind = below(100);
        if (kind < 5) {
            QJsonArray segments;
            qint64 left = seconds;
            for (int i = 0, n = 2 + below(4); i < n && left > 0; ++i) {
                // The last segment takes whatever is left, so the parts add up to the row's
                // duration: 4000 seconds may become 1000, 1500 and 1500. When the time runs out
                // early there are fewer segments.
                const qint64 part = i == n - 1 ? left : qMin<qint64>(left, 60 + below(1800));
                segments.append(segment(name, part));
                left -= part;
            }
            r.insert("major", true);
            r.insert("segments", segments);
            r.insert("app", u"Premiere Pro"_s);
        } else if (kind < 9) {
            r.insert("app", u"Manual"_s);
            r.insert("manual", true);
        } else if (kind < 11) {
            r.insert("app", u"Split"_s);
            r.insert("manual", true);
        } else {
            r.insert("app", kApps[below(kApps.size())]);
        }
        if (old && chance(40))
            r.insert("billed", true);
        return r;
    }

private:
    std::mt19937_64 m_random;
};

// Depends on the index and the last day alone. Project 12 is "Globex Launch", completed, with an
// id ending in 000000000012, created 388 days before the last day.
QJsonObject plannedProject(int i, const QDate &lastDay)
{
    const QString client = kClients[i % kClients.size()];
    return {{"id", u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'))},
            {"name", client + u' ' + kWorks[(i / kClients.size()) % kWorks.size()]},
            {"clientName", client},
            {"status", i % 3 == 0 ? u"completed"_s : (i % 3 == 1 ? u"inProgress"_s : u"upcoming"_s)},
            {"sortIndex", i},
            {"createdAt", lastDay.addDays(-400 + i).startOfDay(Qt::UTC).toString(Qt::ISODate)}};
}

} // namespace

namespace SessionLogGenerator {

QStringList clientNames()
{
    return kClients;
}

int heavyNameCount(qsizetype rows)
{
    return int(qMax<qsizetype>(kSessionNameCount, rows / 30));
}

// The i-th of the other names: a few odd words, sometimes a date or a file number,
// always its number at the end so that no two are alike; a few run to 80 characters.
QString oddName(int i)
{
    // Seeded by the index, so name i is the same in a list of any length and for any log seed.
    std::mt19937_64 random(quint64(i) * 7919 + 17);
    const auto pick = [&](qsizetype n) { return qsizetype(random() % quint64(n)); };
    QStringList words;
    const qsizetype count = pick(20) == 0 ? 14 : 1 + pick(3);
    for (qsizetype w = 0; w < count; ++w)
        words.append(kOddWords[pick(kOddWords.size())]);
    if (pick(4) == 0)
        words.append(QDate(2016, 1, 1).addDays(pick(3650)).toString(Qt::ISODate));
    QString number = QString::number(i);
    QString name = words.join(u' ');
    // Leaves room for the number and the space before it: for 1234 that is 75 units. The number is
    // never cut, since it is what keeps the names distinct.
    const qsizetype room = kLongestName - number.size() - 1;
    if (name.size() > room) {
        name.truncate(room);
        // The cut can fall inside a character made of two units, such as the emoji; half of one is
        // not valid text, so it goes too.
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return name.trimmed() + u' ' + number;
}

QStringList sessionNames(int count)
{
    QStringList names;
    for (int i = 0; names.size() < qMin(count, kSessionNameCount); ++i) {
        // Clients change fastest, then works, then the suffix. Name 123 is client 3, work 2,
        // variant 1: "Initech Teaser grade1".
        const QString base = kClients[i % kClients.size()] + u' ' + kWorks[(i / kClients.size()) % kWorks.size()];
        const int variant = i / (kClients.size() * kWorks.size());
        names.append(variant == 0 ? base : base + u' ' + kSuffixes[variant % kSuffixes.size()] + QString::number(variant));
    }
    for (int i = kSessionNameCount; i < count; ++i)
        names.append(oddName(i));
    return names;
}

qsizetype spanDays(qsizetype rows)
{
    // 6000 rows give 200 days; 1000 rows would give 33 and are raised to 120, 300000 would give
    // 10000 and are held at 2190.
    return qBound(qsizetype(120), rows / 30, qsizetype(6 * 365));
}

GeneratedFolder generate(qsizetype rows, const QDate &lastDay, quint64 seed, int nameCount)
{
    Generator g(seed);
    const QStringList names = sessionNames(nameCount > 0 ? nameCount : heavyNameCount(rows));
    const qsizetype days = spanDays(rows);
    const QDate firstDay = lastDay.addDays(-days + 1);

    QJsonArray log;
    for (qsizetype i = 0; i < rows; ++i) {
        // Spreads the rows evenly and in date order. With at least as many rows as days, each day
        // gets one and the last row falls on `lastDay`; with fewer, some days stay empty.
        const QDate day = firstDay.addDays(i * days / rows);
        log.append(g.row(day, names, double(i) / double(rows), day.daysTo(lastDay) > 60));
    }

    QJsonArray planned;
    for (int i = 0; i < 50; ++i)
        planned.append(plannedProject(i, lastDay));

    QJsonObject corrections;
    for (int i = 0; i < 40; ++i)
        corrections.insert(ProjectAssignment::matchKey(names[g.below(int(qMin<qsizetype>(names.size(), kSessionNameCount)))]),
                           i % 5 == 0 ? ProjectAssignment::unassignedMarker : planned[g.below(50)].toObject().value("id"_L1).toString());

    QJsonArray invoices;
    // Differing case, an empty status and, for every seventh invoice, no status at all, so that a
    // reader meets each of these forms.
    const QStringList statuses{u"paid"_s, u"PAID"_s, u"Paid"_s, u"unpaid"_s, u"overdue"_s, u""_s};
    for (int i = 0; i < 200; ++i) {
        QJsonObject inv{{"id", u"INV-%1"_s.arg(i + 1, 4, 10, QChar(u'0'))},
                        {"client_name", kClients[i % kClients.size()]},
                        {"total", 250.0 + 10 * i}};
        if (i % 7 != 0)
            inv.insert("status", statuses[g.below(statuses.size())]);
        invoices.append(inv);
    }

    GeneratedFolder folder;
    folder.sessions = QJsonDocument(QJsonObject{{"sessions", log}}).toJson(QJsonDocument::Indented);
    folder.planned = QJsonDocument(planned).toJson();
    folder.corrections = QJsonDocument(corrections).toJson();
    folder.invoices = QJsonDocument(invoices).toJson();
    return folder;
}

QByteArray withRowAppended(const QByteArray &log, const QDate &day, qint64 seconds)
{
    QByteArray bytes = log;
    // The last ']' closes the list of rows and the '}' before it the last row, and the new row
    // goes right behind that. The list needs at least one row, since the inserted text begins with
    // a comma. Its spacing and alphabetical keys match what generate() writes with indented JSON.
    const qsizetype end = bytes.lastIndexOf('}', bytes.lastIndexOf(']')) + 1;
    bytes.insert(end, QByteArray(",\n        {\n            \"app\": \"Blender\",\n            \"date\": \"")
                          + day.toString(Qt::ISODate).toLatin1() + "\",\n            \"duration\": "
                          + QByteArray::number(seconds) + ",\n            \"project\": \"Acme Promo\"\n        }");
    return bytes;
}

} // namespace SessionLogGenerator
