/*
 * Checks how a session's seconds are divided into named pieces, and when that division may be
 * carried out. Rows describe a model by its piece lengths; shaped() builds it, one edit is
 * applied, and lengthsOf() reads the result back. Adding, removing and resizing only move seconds
 * between pieces, so the total has to stay the same. The name tests cover the warnings, the index
 * of the first bad name and the trimmed request.
 */
#include "models/SplitModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using split::Segment;

namespace {
using Lengths = QList<qint64>;

Lengths lengthsOf(const SplitModel &model)
{
    Lengths lengths;
    for (const Segment &segment : model.segments())
        lengths << segment.seconds;
    return lengths;
}

// A model of `total` seconds whose pieces have the given lengths and names.
std::unique_ptr<SplitModel> shaped(const Lengths &lengths, const QStringList &names = {},
                                   split::Locations existing = {})
{
    // The total is taken from the wanted lengths, so setLengths() below already adds up to it.
    qint64 total = 0;
    for (qint64 length : lengths)
        total += length;
    auto model = std::make_unique<SplitModel>(u"Reel"_s, total, std::move(existing));
    // A new model has two pieces. The loop ends only if addSegment() can reach the wanted count,
    // so rows need at most six pieces and enough seconds: a total of 150 starts as 60 and 90 and
    // can never become three.
    while (model->segments().size() < lengths.size())
        model->addSegment();
    model->setLengths(lengths);
    // There may be more names than pieces: the row "two are the least" passes three names for two
    // pieces, and the third must have no effect.
    for (int i = 0; i < names.size(); ++i)
        model->setName(i, names.at(i));
    return model;
}
} // namespace

class TestSplitModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initialSplit_data();
    void initialSplit();
    void addSegment_data();
    void addSegment();
    void removeSegment_data();
    void removeSegment();
    void minutesEdit_data();
    void minutesEdit();
    void nameWarnings_data();
    void nameWarnings();
    void requestTrimsNames();
};

void TestSplitModel::initialSplit_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<Lengths>("lengths");
    QTest::addColumn<bool>("canSplitOnceNamed");
    QTest::newRow("hour") << qint64(3600) << Lengths{1800, 1800} << true;
    // Half would be 1950, but the first piece gets 1800 and the second takes the rest, 2100.
    QTest::newRow("off the step") << qint64(3900) << Lengths{1800, 2100} << true;
    // Half would be 250; the first piece falls to the one minute minimum and the second gets 500 -
    // 60 = 440.
    QTest::newRow("short") << qint64(500) << Lengths{60, 440} << true;
    QTest::newRow("under two minutes") << qint64(119) << Lengths{60, 59} << false;
    // The first piece still gets its minute, so the second is 45 - 60 = -15. The model can hold
    // such lengths but must not allow the split.
    QTest::newRow("under a minute") << qint64(45) << Lengths{60, -15} << false;
}

void TestSplitModel::initialSplit()
{
    QFETCH(qint64, total);
    QFETCH(Lengths, lengths);
    QFETCH(bool, canSplitOnceNamed);
    SplitModel model(u"Reel"_s, total, {});
    QCOMPARE(lengthsOf(model), lengths);
    QCOMPARE(model.segments().at(0).name, u"Reel"_s);
    QCOMPARE(model.segments().at(1).name, QString());
    QVERIFY(!model.canSplit()); // the second piece has no name yet
    model.setName(1, u"Reel B"_s);
    // With both names valid, only the lengths can still forbid the split.
    QCOMPARE(model.canSplit(), canSplitOnceNamed);
}

void TestSplitModel::addSegment_data()
{
    QTest::addColumn<Lengths>("before");
    QTest::addColumn<Lengths>("after");
    QTest::addColumn<bool>("canAddAfter");
    // The longest piece is the one divided, here the first of two equals: 1800 becomes 900 and
    // 900.
    QTest::newRow("ties go to the earliest") << Lengths{1800, 1800} << Lengths{900, 900, 1800} << true;
    // The pieces become 60 and 90. No piece then has the 120 seconds needed for two of a minute
    // each, so adding ends.
    QTest::newRow("longest 150") << Lengths{150, 60} << Lengths{60, 90, 60} << false;
    QTest::newRow("all under two minutes") << Lengths{119, 119} << Lengths{119, 119} << false;
    // The pieces are still long enough to divide; the count of six is what stops further adding.
    QTest::newRow("five to six") << Lengths{600, 600, 600, 600, 1200} << Lengths{600, 600, 600, 600, 600, 600}
                                 << false;
    QTest::newRow("six is the limit") << Lengths{600, 600, 600, 600, 600, 600} << Lengths{600, 600, 600, 600, 600, 600}
                                      << false;
}

void TestSplitModel::addSegment()
{
    QFETCH(Lengths, before);
    QFETCH(Lengths, after);
    QFETCH(bool, canAddAfter);
    auto model = shaped(before);
    QCOMPARE(lengthsOf(*model), before);
    // The spy is attached after shaping, so it counts only the signals of the addSegment() call
    // under test.
    QSignalSpy changed(model.get(), &SplitModel::changed);
    model->addSegment();
    QCOMPARE(lengthsOf(*model), after);
    QCOMPARE(changed.size(), before == after ? 0 : 1);
    QCOMPARE(model->canAddSegment(), canAddAfter);
    QCOMPARE(model->sumSeconds(), model->totalSeconds());
}

void TestSplitModel::removeSegment_data()
{
    QTest::addColumn<Lengths>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<Lengths>("after");
    QTest::addColumn<QStringList>("names");
    // The first piece has no previous one, so its 600 go to the next: 600 + 900 = 1500, under the
    // name B.
    QTest::newRow("first folds into the next") << Lengths{600, 900, 300} << 0 << Lengths{1500, 300}
                                               << QStringList{u"B"_s, u"C"_s};
    QTest::newRow("middle folds into the previous") << Lengths{600, 900, 300} << 1 << Lengths{1500, 300}
                                                    << QStringList{u"A"_s, u"C"_s};
    QTest::newRow("last folds into the previous") << Lengths{600, 900, 300} << 2 << Lengths{600, 1200}
                                                  << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("two are the least") << Lengths{600, 900} << 0 << Lengths{600, 900}
                                       << QStringList{u"A"_s, u"B"_s};
    // Index 3 is one past the last piece and must change nothing.
    QTest::newRow("no such piece") << Lengths{600, 900, 300} << 3 << Lengths{600, 900, 300}
                                   << QStringList{u"A"_s, u"B"_s, u"C"_s};
}

void TestSplitModel::removeSegment()
{
    QFETCH(Lengths, before);
    QFETCH(int, index);
    QFETCH(Lengths, after);
    QFETCH(QStringList, names);
    auto model = shaped(before, {u"A"_s, u"B"_s, u"C"_s});
    QCOMPARE(model->canRemoveSegment(), before.size() > 2);
    model->removeSegment(index);
    QCOMPARE(lengthsOf(*model), after);
    QStringList kept;
    for (const Segment &segment : model->segments())
        kept << segment.name;
    QCOMPARE(kept, names);
}

void TestSplitModel::minutesEdit_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<Lengths>("after");
    // Twenty minutes is 1200, 300 more than the piece has. The next piece can give 240 before it
    // is down to a minute, so the previous one gives the other 60.
    QTest::newRow("borrows next, then previous") << 1 << qint64(20) << Lengths{540, 1200, 60};
    // The neighbours can spare 240 and 540, so the piece stops at 900 + 780 = 1680, short of the
    // 3600 asked for.
    QTest::newRow("only what the neighbours give") << 1 << qint64(60) << Lengths{60, 1680, 60};
    QTest::newRow("a shrink changes nothing") << 1 << qint64(5) << Lengths{600, 900, 300};
    // One minute is less than the 300 the piece already has, so this too is a shrink.
    QTest::newRow("zero means one minute") << 2 << qint64(0) << Lengths{600, 900, 300};
    // It needs 900 more, but the middle piece can spare only 840. The first piece is not a
    // neighbour and keeps its 600.
    QTest::newRow("last borrows from the previous only") << 2 << qint64(20) << Lengths{600, 60, 1140};
    // Multiplying by 60 would not fit in qint64. The edit is dropped, not cut down to what the
    // neighbours could give.
    QTest::newRow("seconds would overflow") << 1 << qint64(9223372036854775807) << Lengths{600, 900, 300};
    QTest::newRow("no such piece") << 5 << qint64(20) << Lengths{600, 900, 300};
}

void TestSplitModel::minutesEdit()
{
    QFETCH(int, index);
    QFETCH(qint64, minutes);
    QFETCH(Lengths, after);
    auto model = shaped({600, 900, 300});
    QSignalSpy changed(model.get(), &SplitModel::changed);
    model->applyMinutesEdit(index, minutes);
    QCOMPARE(lengthsOf(*model), after);
    // One edit gives one signal even when two neighbours pay for it, and none when nothing
    // changes.
    QCOMPARE(changed.size(), after == Lengths({600, 900, 300}) ? 0 : 1);
    QCOMPARE(model->sumSeconds(), qint64(1800));
}

void TestSplitModel::nameWarnings_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("firstInvalid");
    QTest::newRow("empty") << QStringList{u"Reel"_s, u"  "_s} << QStringList{QString(), u"Name required."_s} << 1;
    // Names are compared after trimming. Both pieces are warned, yet the first invalid index is 1:
    // the first holder of a name does not count as invalid.
    QTest::newRow("repeated, both warned")
        << QStringList{u"Edit"_s, u" Edit\n"_s}
        << QStringList{u"Same name as another segment."_s, u"Same name as another segment."_s} << 1;
    QTest::newRow("in a project")
        << QStringList{u"Acme"_s, u"Cut"_s}
        << QStringList{u"\"Acme\" already exists in project Acme Promo."_s, QString()} << 0;
    QTest::newRow("a logged session")
        << QStringList{u"Reel"_s, u"Teaser"_s}
        << QStringList{QString(), u"\"Teaser\" already exists in the Sessions column."_s} << 1;
    QTest::newRow("in a draft") << QStringList{u"Reel"_s, u"Pitch"_s}
                                << QStringList{QString(), u"\"Pitch\" already exists in Nova's draft."_s} << 1;
    // "Reel" is in the list of taken names too, but the session being split may pass its own name
    // on.
    QTest::newRow("the source's own name") << QStringList{u"Reel"_s, u"Cut"_s} << QStringList{QString(), QString()}
                                           << -1;
    QTest::newRow("case counts") << QStringList{u"teaser"_s, u"Cut"_s} << QStringList{QString(), QString()} << -1;
}

void TestSplitModel::nameWarnings()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, warnings);
    QFETCH(int, firstInvalid);
    // Each taken name maps to the words that end its warning; nullopt gives the Sessions column
    // wording.
    const split::Locations existing{{u"Acme"_s, u"in project Acme Promo"_s},
                                    {u"Teaser"_s, std::nullopt},
                                    {u"Pitch"_s, u"in Nova's draft"_s},
                                    {u"Reel"_s, u"in project Old"_s}};
    auto model = shaped({1800, 1800}, names, existing);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(model->collisionWarning(i).value_or(QString()), warnings.at(i));
    QCOMPARE(model->firstInvalidNameIndex().value_or(-1), firstInvalid);
    QCOMPARE(model->canSplit(), firstInvalid < 0);
}

void TestSplitModel::requestTrimsNames()
{
    auto model = shaped({1200, 2400}, {u"Reel A"_s, u" Reel B \n"_s});
    const QList<SessionsStore::SplitSegment> request = model->request();
    QCOMPARE(request.size(), 2);
    QCOMPARE(request.at(1).name, u"Reel B"_s);
    QCOMPARE(request.at(1).seconds, qint64(2400));
}

QTEST_MAIN(TestSplitModel)
#include "tst_split_model.moc"
