/*
 * Checks that wrapped labels get enough height for their text in real layouts, and that markup
 * signs are taken out of what is read. The layout tests build a pane, size and show it, wait until
 * it is exposed and then compare label heights with heightForWidth(). The markup tests show no
 * window: they compare plain texts, accessible names and size hints.
 */
#include "kit/BrandLabel.h"
#include "kit/EmptyStateView.h"
#include "kit/FormHintLine.h"
#include "kit/WrappedText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QTest>
#include <QVBoxLayout>

// Lets the enum pass through a test data column and QFETCH, which carry values as QVariant.
Q_DECLARE_METATYPE(WrappedText::Markup)

using namespace Qt::StringLiterals;

namespace {

const QString kSentence = u"This invoice has no PDF on disk. Use Regenerate (right-click \u2192 Regenerate PDF) to "
                          u"draw it again from the ledger, or open the folder where it was saved once the v1-era "
                          u"path has moved."_s;
// Has underscores but no blank, so wrapping at blanks alone finds no place to break it.
const QString kLongWord = u"Northwind_Coffee_Autumn_Campaign_Brand_Film_Final_Cut_v12_FINAL_FINAL"_s;

// The wrapped labels inside `root` whose height is short of their text at their width.
int cutLabels(const QWidget *root)
{
    // Looks at all descendants, so labels inside an EmptyStateView or a hint line count too.
    // Hidden labels are left out. A pane without any wrapped label also gives 0, so a new kind in
    // the table has to contain one to test anything.
    int cut = 0;
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->wordWrap() && label->isVisible() && label->height() < label->heightForWidth(label->width()))
            ++cut;
    return cut;
}

}

// The kit's wrapped label takes the height its text needs at the width it gets,
// however a screen lays it out, and never widens its pane for a long word.
class TestWrappedLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutsGiveTheTextsHeight_data();
    void layoutsGiveTheTextsHeight();
    void longWordBreaksInsteadOfWidening();
    void codeSpansDropTheirBackticks();
    void marksAreNotShown_data();
    void marksAreNotShown();
};

void TestWrappedLabel::layoutsGiveTheTextsHeight_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    // Four ways a screen may hold a wrapped label, each at three widths: twelve rows, named like
    // "hint line at 420".
    const QStringList kinds{QStringLiteral("empty-state detail"), QStringLiteral("hint line"),
                            QStringLiteral("aligned label"), QStringLiteral("expanding label")};
    for (const QString &kind : kinds)
        for (int width : {260, 420, 900})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(kind).arg(width))) << kind << width;
}

void TestWrappedLabel::layoutsGiveTheTextsHeight()
{
    QFETCH(QString, kind);
    QFETCH(int, width);
    QWidget pane;
    auto *column = new QVBoxLayout(&pane);
    if (kind == u"empty-state detail") {
        auto *empty = new EmptyStateView(u"doc"_s, 28, u"No PDF"_s, BrandFont::body());
        empty->setDetail(kSentence, 360);
        column->addWidget(empty);
    } else if (kind == u"hint line") {
        column->addWidget(new FormHintLine(kSentence));
    } else {
        auto *label = new BrandLabel(kSentence, BrandFont::caption(), BrandColor::muted());
        label->setWordWrap(true);
        if (kind == u"expanding label")
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); // drops the height-for-width flag
        // An aligned item keeps its preferred width and does not fill the column, so its height
        // has to suit a width other than the pane's. The other kinds are stretched across.
        column->addWidget(label, 0, kind == u"aligned label" ? Qt::AlignHCenter : Qt::Alignment());
    }
    // Takes up the spare height of the 600 pixel pane. Without it the layout could give the label
    // more than it asked for and hide a request that is too small.
    column->addStretch(1);
    pane.resize(width, 600);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QCOMPARE(cutLabels(&pane), 0);
}

void TestWrappedLabel::longWordBreaksInsteadOfWidening()
{
    QWidget pane;
    auto *name = new BrandLabel(kLongWord, BrandFont::h1(), BrandColor::text());
    name->setWordWrap(true);
    const int oneLine = name->fontMetrics().height();
    // The minimum width must not follow the word, or the layout would push the pane wider; at 180
    // pixels the word then has to fill at least three lines.
    QVERIFY(name->minimumSizeHint().width() < 200);
    QVERIFY(name->heightForWidth(180) >= 3 * oneLine);
    (new QVBoxLayout(&pane))->addWidget(name);
    pane.resize(220, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // A layout keeps its window at least as large as its minimum size, so a width still at 220
    // shows that the word did not force it wider.
    QCOMPARE(pane.width(), 220);
    QVERIFY(name->width() <= 220);
    QVERIFY(name->height() >= name->heightForWidth(name->width()));
}

void TestWrappedLabel::codeSpansDropTheirBackticks()
{
    FormHintLine hint(u"Manual sessions are flagged `manual: true` on disk."_s);
    auto *label = hint.findChild<BrandLabel *>();
    // Measured before the switch, with the backticks still in the text and in the ordinary face.
    const int plainWidth = label->sizeHint().width();
    hint.showCodeSpans();
    QCOMPARE(label->accessibleName(), u"Manual sessions are flagged manual: true on disk."_s);
    QVERIFY(label->sizeHint().width() != plainWidth); // measured in the fixed-width face, backticks gone
    // Outside text keeps every backtick as typed.
    BrandLabel name(u"`Reel`"_s, BrandFont::body(), BrandColor::text());
    QCOMPARE(name.accessibleName(), u"`Reel`"_s);
}

void TestWrappedLabel::marksAreNotShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<WrappedText::Markup>("markup");
    QTest::addColumn<QString>("shown");
    using M = WrappedText::Markup;
    QTest::newRow("code") << u"flagged `manual: true` on disk"_s << M::codeSpans << u"flagged manual: true on disk"_s;
    QTest::newRow("strong") << u"shares **2 or more words** with **client + name**."_s << M::strongSpans
                            << u"shares 2 or more words with client + name."_s;
    QTest::newRow("lone strong mark kept") << u"a **b"_s << M::strongSpans << u"a **b"_s;
    // Only the chosen kind is taken out: the pair of asterisks goes and the backticks stay.
    QTest::newRow("backticks under strong") << u"`x` **y**"_s << M::strongSpans << u"`x` y"_s;
    QTest::newRow("no markup keeps all") << u"**a** `b`"_s << M::none << u"**a** `b`"_s;
}

void TestWrappedLabel::marksAreNotShown()
{
    QFETCH(QString, text);
    QFETCH(WrappedText::Markup, markup);
    QFETCH(QString, shown);
    // The same text is checked twice, through plain() and through a label's accessible name, so a
    // label that ignored its markup would fail even if plain() were right.
    QCOMPARE(WrappedText::plain(text, markup), shown);
    BrandLabel label(text, BrandFont::caption(), BrandColor::muted());
    label.setWordWrap(true);
    label.setMarkup(markup);
    QCOMPARE(label.accessibleName(), shown);
}

QTEST_MAIN(TestWrappedLabel)
#include "tst_wrapped_label.moc"
