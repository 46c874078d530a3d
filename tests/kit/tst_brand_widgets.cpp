/*
 * Renders the brand widgets and symbols into images and judges them by their pixels. Most checks
 * grab a widget or pixmap, then compare sampled colours through near() or measure the drawn area
 * through inkBounds(). The appearance tests force one program-wide appearance through
 * testAppearance(), so each sets the value it needs before building widgets. Slots run in the
 * order they are declared, which matters because a symbol registered by a test stays known to the
 * ones after it.
 */
#include "kit/BrandGradientBar.h"
#include "kit/BrandLogo.h"
#include "kit/SymbolIcon.h"
#include "style/AppAppearance.h"
#include "support/TestAppearance.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "style/BrandGradient.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Colour distance that tolerates antialiasing and gradient rounding.
bool near(QColor a, QColor b, int tolerance = 6)
{
    // Each channel is judged alone and alpha is ignored: with a tolerance of 6, a red of 100
    // matches 106 but not 107.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The box around every pixel that is not fully transparent.
QRect inkBounds(const QImage &image)
{
    // A null rectangle united with another gives the other, so an image without ink returns an
    // empty box. Pixels with an alpha of 24 or less are skipped, which keeps faint antialiased
    // edges from widening it.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 24)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage grabTransparent(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the widget's background out, so pixels
    // nobody painted stay transparent and inkBounds() sees only the drawing.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Every symbol, the logo, its fallback and the gradient bar, on one appearance's panel.
class BrandSheetColumn : public QWidget
{
public:
    explicit BrandSheetColumn(Appearance appearance)
    {
        // Overrides the appearance for this column alone, which lets a light and a dark one stand
        // in the same window.
        AppAppearance::setOverride(this, appearance);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        auto *logos = new QHBoxLayout;
        logos->addWidget(new BrandLogo(64));
        logos->addWidget(new BrandLogo(40));
        auto *fallback = new BrandLogo(40);
        fallback->setAssetName(QStringLiteral("NoSuchLogo"));
        logos->addWidget(fallback);
        logos->addStretch();
        layout->addLayout(logos);
        layout->addWidget(new BrandGradientBar(3));
        layout->addSpacing(8);
        layout->addWidget(new BrandGradientBar(1.5));
        // Leaves room for the symbol grid that paintEvent() draws by hand: two symbols to a row,
        // 30 px a row, an odd one rounded up. With 27 names that is 14 rows, 8 + 420 = 428 px. The
        // row count and height must match those in paintEvent().
        layout->addSpacing(8 + 30 * ((SymbolIcon::names().size() + 1) / 2));
        setFixedWidth(420);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), BrandColor::bg().in(this));
        const QStringList names = SymbolIcon::names();
        // Measured up from the bottom margin of 16, so the grid lands in the space reserved by the
        // constructor however tall the logos and bars above turn out.
        const int top = height() - 16 - 30 * ((names.size() + 1) / 2);
        p.setFont(BrandFont::caption());
        for (int i = 0; i < names.size(); ++i) {
            // Symbols fill row by row: index 3 goes to the right column at x = 216, one row down
            // at top + 30.
            const int x = 16 + (i % 2) * 200;
            const int y = top + (i / 2) * 30;
            // The 4 px offset centres the 16 px drawing on the 24 px one beside it.
            SymbolIcon::paint(p, names[i], QRectF(x, y + 4, 16, 16), BrandColor::text().in(this));
            SymbolIcon::paint(p, names[i], QRectF(x + 22, y, 24, 24), BrandColor::amber());
            p.setPen(BrandColor::muted().in(this));
            p.drawText(QRect(x + 52, y, 150, 24), Qt::AlignVCenter, names[i]);
        }
    }
};

}

class TestBrandWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gradientBarSpansTheWidth();
    void gradientFollowsLayoutDirection();
    void logoFallback();
    void logoAsset();
    void everySymbolDraws_data();
    void everySymbolDraws();
    void unknownSymbol();
    void sheet();
    void switchingAppearanceRepaints();
    void registeringASymbol();
};

void TestBrandWidgets::gradientBarSpansTheWidth()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new BrandGradientBar(3);
    layout->addWidget(bar);
    layout->addStretch();
    host.resize(300, 100);
    host.show();
    // Lets the pending show and layout events run before the bar's geometry is read.
    QCoreApplication::processEvents();
    QCOMPARE(bar->geometry(), QRect(0, 0, 300, 3));

    const QImage image = bar->grab().toImage();
    // Four evenly spaced stops on a 300 px bar fall at 0, 100, 200 and the right edge, hence the
    // sampled columns. The inner two get a wider tolerance because the colour is changing on both
    // sides of them.
    QVERIFY(near(image.pixelColor(0, 1), BrandColor::amber(), 8));
    QVERIFY(near(image.pixelColor(299, 1), BrandColor::purple(), 8));
    QVERIFY(near(image.pixelColor(100, 2), BrandColor::green(), 10));
    QVERIFY(near(image.pixelColor(200, 0), BrandColor::blue(), 10));

    BrandGradientBar thin(1.5);
    // The layout gets a whole pixel height, 2 for 1.5, while barHeight() keeps the exact value.
    QCOMPARE(thin.sizeHint().height(), 2);
    QCOMPARE(thin.barHeight(), 1.5);
}

void TestBrandWidgets::gradientFollowsLayoutDirection()
{
    // The strip starts at 10 rather than 0 so that a gradient ignoring the left offset fails: it
    // must run from 10 to 10 + 100 = 110.
    const QRectF strip(10, 0, 100, 3);
    QCOMPARE(BrandGradient::stops(),
             (QList<QColor>{BrandColor::amber(), BrandColor::green(), BrandColor::blue(), BrandColor::purple()}));
    const QLinearGradient ltr = BrandGradient::linear(strip);
    QCOMPARE(ltr.start(), QPointF(10, 0));
    QCOMPARE(ltr.finalStop(), QPointF(110, 0));
    QCOMPARE(ltr.stops().size(), 4);
    QCOMPARE(ltr.stops().at(1).first, 1.0 / 3.0);
    const QLinearGradient rtl = BrandGradient::linear(strip, Qt::RightToLeft);
    // Right to left, the gradient starts at the right edge, so the first colour sits where reading
    // begins.
    QCOMPARE(rtl.start(), QPointF(110, 0));
}

void TestBrandWidgets::logoFallback()
{
    BrandLogo logo(40);
    logo.setAssetName(QStringLiteral("NoSuchLogo"));
    QVERIFY(logo.showsFallback());
    QCOMPARE(logo.size(), QSize(40, 40));

    const QImage image = grabTransparent(logo);
    // A 28 px square centred in 40 px leaves (40 - 28) / 2 = 6 px on each side.
    const QRect ink = inkBounds(image);
    // The stopwatch fills a 28 px square in the middle, in amber.
    QVERIFY2(QRect(6, 6, 28, 28).contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The box above only limits the ink from outside; a stray dot would fit it too, so a least
    // size is asked as well.
    QVERIFY(ink.width() >= 18 && ink.height() >= 20);
    QCOMPARE(image.pixelColor(14, 24).rgb(), BrandColor::amber().rgb()); // beside the hand
}

void TestBrandWidgets::logoAsset()
{
    BrandLogo logo(64);
    QVERIFY(!logo.showsFallback());
    const QImage image = grabTransparent(logo);
    const QRect ink = inkBounds(image);
    QVERIFY(ink.width() >= 56 && ink.height() >= 56); // scaled to fit the square
    // An amber centre would point to the fallback stopwatch instead of the asset.
    QVERIFY(!near(image.pixelColor(32, 32), BrandColor::amber(), 30));
}

void TestBrandWidgets::everySymbolDraws_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"stopwatch", "stopwatch.fill", "zzz", "pause.circle", "pause.circle.fill", "play.circle",
                             "record.circle", "record.circle.fill", "stop.circle.fill", "moon.zzz", "eye",
                             "exclamationmark.triangle.fill", "exclamationmark.circle.fill", "hand.wave.fill",
                             "rectangle.stack", "gearshape", "power", "heart", "circle", "largecircle.fill.circle",
                             "arrowshape.turn.up.left.circle", "chart.pie", "waveform.path.ecg",
                             "square.stack.3d.up", "dollarsign.circle", "doc.text", "archivebox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestBrandWidgets::everySymbolDraws()
{
    QFETCH(QString, name);
    QVERIFY(SymbolIcon::has(name));
    for (const int size : {16, 24}) {
        const QImage image = SymbolIcon::pixmap(name, BrandColor::teal(), size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        const QRect ink = inkBounds(image);
        // Fills most of its square without touching the edges' outer pixel much.
        QVERIFY2(ink.width() >= size / 2 && ink.height() >= size / 2, qPrintable(name));
        // One colour: every inked pixel is the tint at some coverage.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Faint edge pixels are left out because premultiplied storage keeps too little of
                // their colour: at alpha 10 a channel has only 11 levels.
                if (c.alpha() > 200)
                    QVERIFY2(near(c, BrandColor::teal(), 12), qPrintable(name));
            }
    }
    // The size is in logical pixels, so 16 at a ratio of 2 gives an image of 32 device pixels.
    const QImage hiDpi = SymbolIcon::pixmap(name, BrandColor::teal(), 16, 2.0).toImage();
    QCOMPARE(hiDpi.size(), QSize(32, 32));
}

void TestBrandWidgets::unknownSymbol()
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QVERIFY(!SymbolIcon::paint(p, QStringLiteral("no.such.symbol"), QRectF(0, 0, 24, 24), Qt::red));
    p.end();
    QVERIFY(inkBounds(image).isEmpty());
    QVERIFY(SymbolIcon::pixmap(QStringLiteral("no.such.symbol"), Qt::red, 16).isNull());
    // A known name with size 0 gives a null pixmap as well, so callers can meet one even when
    // has() is true.
    QVERIFY(SymbolIcon::pixmap(QStringLiteral("circle"), Qt::red, 0).isNull());
}

void TestBrandWidgets::registeringASymbol()
{
    // The registry is shared by the whole program and nothing here removes the name again. This
    // slot is declared last, so the extra symbol stays out of the sheet drawn earlier.
    QVERIFY(!SymbolIcon::has(QStringLiteral("test.square")));
    SymbolIcon::registerSymbol(QStringLiteral("test.square"), QStringLiteral(":/symbols/stop.circle.fill.svg"));
    QVERIFY(SymbolIcon::has(QStringLiteral("test.square")));
    QVERIFY(SymbolIcon::names().contains(QStringLiteral("test.square")));
    QVERIFY(!SymbolIcon::pixmap(QStringLiteral("test.square"), Qt::red, 16).isNull());
}

void TestBrandWidgets::sheet()
{
    // Both appearances side by side, from one program-wide appearance: each column
    // resolves its own colours where it paints.
    testAppearance().setForced(Appearance::light);
    QWidget sheet;
    auto *row = new QHBoxLayout(&sheet);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *light = new BrandSheetColumn(Appearance::light);
    auto *dark = new BrandSheetColumn(Appearance::dark);
    row->addWidget(light);
    row->addWidget(dark);
    sheet.adjustSize();
    const QImage image = sheet.grab().toImage();
    // Both samples lie in the bottom margin, where only the flat background is painted, so no
    // tolerance is needed. The second is taken 2 px past the light column's fixed width of 420,
    // inside the dark one.
    QVERIFY(near(image.pixelColor(2, image.height() - 2), BrandColor::bg().light(), 0));
    QVERIFY(near(image.pixelColor(light->width() + 2, image.height() - 2), BrandColor::bg().dark(), 0));

    // The sheet is written to disk only when this variable holds a path; otherwise the test ends
    // with the pixel checks.
    const QByteArray out = qgetenv("HOURLOOM_SHEET_PNG");
    if (!out.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(out)));
}

namespace {
class PanelProbe : public QWidget
{
public:
    int paints = 0;
    QColor last;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        // Resolved at paint time and kept, so the test can tell which appearance the latest paint
        // used.
        last = BrandColor::panel().in(this);
        QPainter(this).fillRect(rect(), last);
    }
};
}

void TestBrandWidgets::switchingAppearanceRepaints()
{
    // A screen painting with adaptive tokens is redrawn, in the new values, when
    // the program's appearance switches; nothing else has to tell it.
    testAppearance().setForced(Appearance::light);
    PanelProbe probe;
    probe.resize(40, 40);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QTRY_VERIFY(probe.paints > 0);
    // Taken once the first paint is in, so a higher count later means a repaint followed the
    // switch.
    const int before = probe.paints;

    testAppearance().setForced(Appearance::dark);
    QTRY_VERIFY(probe.paints > before);
    QCOMPARE(probe.last, BrandColor::panel().dark());
    QCOMPARE(probe.palette().color(QPalette::Window), BrandColor::bg().dark());
    // Checks the way back too, and leaves the program in the light appearance.
    testAppearance().setForced(Appearance::light);
    QTRY_COMPARE(probe.last, BrandColor::panel().light());
}

QTEST_MAIN(TestBrandWidgets)
#include "tst_brand_widgets.moc"
