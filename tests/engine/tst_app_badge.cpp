/*
 * Checks how an application name turns into a badge, a short code with a colour, or into no badge
 * at all. The name is trimmed, freed of "Adobe " and looked up in a fixed table without regard to
 * case. A name outside the table gets its first letters or digits in capitals and one shared grey.
 * A few reserved words, and names with no letter or digit, get nothing.
 */
#include "engine/AppBadge.h"

#include <QSet>
#include <QTest>

class TestAppBadge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void style_data();
    void style();
    void everyTableRow();
    void styleIsAValue();
    void absentName();
};

void TestAppBadge::style_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code"); // empty: no badge
    QTest::addColumn<QColor>("color");

    const QColor ps(0x31A8FF), lr(0x8FA76B), fallback(0x6B6B73);
    QTest::newRow("Adobe Photoshop") << "Adobe Photoshop" << "PS" << ps;
    QTest::newRow("padded lower-case") << "  adobe photoshop " << "PS" << ps;
    QTest::newRow("upper-case") << "PHOTOSHOP" << "PS" << ps;
    // No-break and em spaces are trimmed just like plain ones and tabs.
    QTest::newRow("tabs and no-break spaces") << "\tPhotoshop\u00A0\u2003" << "PS" << ps;
    QTest::newRow("adobe anywhere") << "Adobe adobe Photoshop" << "PS" << ps;
    QTest::newRow("Lightroom Classic") << "Lightroom Classic" << "LR" << lr;
    QTest::newRow("Lightroom") << "Adobe Lightroom" << "LR" << lr;
    QTest::newRow("Final Cut Pro") << "Final Cut Pro" << "FC" << QColor(0x5F9FD8);
    // The whole name has to match a key. With the year left over the table is missed, so the code
    // is the first two letters, PH, and not PS.
    QTest::newRow("Photoshop 2025") << "Adobe Photoshop 2025" << "PH" << fallback;
    QTest::newRow("Logic Pro X") << "Logic Pro X" << "LO" << fallback;
    QTest::newRow("3ds Max") << "3ds Max" << "3D" << fallback;
    QTest::newRow("one letter") << "x" << "X" << fallback;
    QTest::newRow("letter after punctuation") << "--k!" << "K" << fallback;
    // The word is removed only together with a space after it, so here its own letters make the
    // code.
    QTest::newRow("adobe without a space") << "adobe" << "AD" << fallback;
    // Each of these letters takes two UTF-16 units, so the code is four QChars long; cutting after
    // two units would lose the second letter.
    QTest::newRow("astral letters stay whole") << QString::fromUtf8("\U0001D4D0\U0001D4D1z") << QString::fromUtf8("\U0001D4D0\U0001D4D1") << fallback;
    // The emoji is neither letter nor digit and is skipped like punctuation.
    QTest::newRow("emoji then letters") << QString::fromUtf8("\U0001F3AC cut") << "CU" << fallback;
    QTest::newRow("accented") << QString::fromUtf8("éclair") << QString::fromUtf8("ÉC") << fallback;
    // Line breaks are not trimmed, so this is not the reserved word "idle" and does get a badge.
    QTest::newRow("line break is kept") << "\nidle" << "ID" << fallback;
    // For the same reason this misses the table and falls back to PH in grey.
    QTest::newRow("trailing line break") << "Photoshop\n" << "PH" << fallback;
    QTest::newRow("ideographic space") << QStringLiteral(u"\u00A0\tLightroom Classic\u3000") << "LR" << lr;

    // The reserved words are matched after trimming and in any case, as the next rows show.
    QTest::newRow("Idle") << "Idle" << "" << QColor();
    QTest::newRow("MANUAL") << "MANUAL" << "" << QColor();
    QTest::newRow("none") << "none" << "" << QColor();
    QTest::newRow("split padded") << " split\t" << "" << QColor();
    QTest::newRow("unknown") << "Unknown" << "" << QColor();
    QTest::newRow("empty") << QString("") << "" << QColor();
    QTest::newRow("spaces") << "   " << "" << QColor();
    QTest::newRow("punctuation") << "!!!" << "" << QColor();
    // Once "Adobe " is gone only punctuation is left; the removed word must not supply the
    // letters.
    QTest::newRow("nothing after adobe") << "Adobe !!" << "" << QColor();
}

void TestAppBadge::style()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QColor, color);
    const auto badge = AppBadge::style(name);
    if (code.isEmpty()) {
        // The message reads the badge only if there is one, since the text may be built even when
        // the check passes.
        QVERIFY2(!badge, qPrintable(badge ? badge->code : QString()));
        return;
    }
    QVERIFY(badge);
    QCOMPARE(badge->code, code);
    QCOMPARE(badge->color, color);
}

void TestAppBadge::everyTableRow()
{
    // Each key finds its own row, whatever the case and an "Adobe " in front.
    const std::pair<const char *, AppBadge::Style> rows[] = {
        {"photoshop", {"PS", QColor(0x31A8FF)}},       {"lightroom", {"LR", QColor(0x8FA76B)}},
        {"lightroom classic", {"LR", QColor(0x8FA76B)}}, {"imagen", {"IM", QColor(0x7C5CFF)}},
        {"after effects", {"AE", QColor(0x9D8DF1)}},   {"premiere pro", {"PR", QColor(0xC586E0)}},
        {"illustrator", {"AI", QColor(0xF0913A)}},     {"indesign", {"ID", QColor(0xE8567E)}},
        {"audition", {"AU", QColor(0x4FB6A8)}},        {"davinci resolve", {"DR", QColor(0xC0728F)}},
        {"blender", {"BL", QColor(0xE08A3C)}},         {"logic pro", {"LP", QColor(0x9AA0A8)}},
        {"final cut pro", {"FC", QColor(0x5F9FD8)}},   {"claude", {"CL", QColor(0xC97B5A)}},
    };
    for (const auto &[key, expected] : rows) {
        // "photoshop" is asked for as "Adobe PHOTOSHOP", so one call covers both the prefix and
        // the case.
        const auto badge = AppBadge::style(QStringLiteral("Adobe ") + QString::fromLatin1(key).toUpper());
        QVERIFY2(badge, key);
        QCOMPARE(*badge, expected);
        // The same number read as a colour with alpha would have alpha 0 and be invisible.
        QCOMPARE(badge->color.alpha(), 255);
    }
}

void TestAppBadge::styleIsAValue()
{
    const AppBadge::Style a{QStringLiteral("PS"), QColor(0x31A8FF)};
    const AppBadge::Style b{QStringLiteral("PS"), QColor(0x31A8FF)};
    // Same code, other colour: equality has to look at both fields.
    const AppBadge::Style c{QStringLiteral("PS"), QColor(0x6B6B73)};
    QCOMPARE(a, b);
    QVERIFY(!(a == c));
    // QSet needs a hash that agrees with ==. Then a and b become one entry and c stays apart,
    // which makes 2.
    QCOMPARE(QSet<AppBadge::Style>({a, b, c}).size(), 2);
}

void TestAppBadge::absentName()
{
    QVERIFY(!AppBadge::style(std::nullopt));
}

QTEST_GUILESS_MAIN(TestAppBadge)
#include "tst_app_badge.moc"
