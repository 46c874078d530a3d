/*
 * Draws the logo from an SVG resource, or a symbol when that resource gives no valid image. Each
 * paint and each showsFallback() call loads the asset afresh through loadAsset(), so both go by
 * the current name with no cached renderer to invalidate.
 */
#include "kit/BrandLogo.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

BrandLogo::BrandLogo(qreal size, QWidget *parent)
    : QWidget(parent)
    , m_size(qMax<qreal>(0, size))
{
    setFixedSize(sizeHint());
}

QSize BrandLogo::sizeHint() const
{
    return QSize(qCeil(m_size), qCeil(m_size));
}

void BrandLogo::setAssetName(const QString &name)
{
    m_assetName = name;
    update();
}

QString BrandLogo::assetPath(const QString &name)
{
    SymbolIcon::has(QString()); // makes sure the resources are loaded
    return QStringLiteral(":/brand/%1.svg").arg(name);
}

// Null stands for both a missing file and one that does not parse, so callers have a single case
// to handle.
std::unique_ptr<QSvgRenderer> BrandLogo::loadAsset() const
{
    const QString path = assetPath(m_assetName);
    if (!QFile::exists(path))
        return nullptr;
    auto logo = std::make_unique<QSvgRenderer>(path);
    return logo->isValid() ? std::move(logo) : nullptr;
}

bool BrandLogo::showsFallback() const
{
    return !loadAsset();
}

void BrandLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, m_size, m_size);
    if (const auto logo = loadAsset()) {
        logo->setAspectRatioMode(Qt::KeepAspectRatio);
        logo->render(&p, square);
        return;
    }
    const qreal symbol = 0.7 * m_size;
    // At size 100 the symbol is 70 wide and starts at 50 - 35 = 15 on both axes.
    const QRectF centred(square.center() - QPointF(symbol, symbol) / 2, QSizeF(symbol, symbol));
    SymbolIcon::paint(p, QStringLiteral("stopwatch.fill"), centred, BrandColor::amber());
}
