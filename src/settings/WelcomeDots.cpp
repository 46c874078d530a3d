/*
 * Paints a row of dots and moves the emphasis from one to another. setCurrent() records the old
 * and new index and starts the animation, whose ticks ask for repaints. paintEvent() works out
 * each dot's size and colour from those two indexes and the animation's progress.
 */
#include "settings/WelcomeDots.h"

#include "style/BrandColor.h"

#include <QPainter>

namespace {
constexpr qreal kLarge = 8;
constexpr qreal kSmall = 6;
constexpr qreal kGap = 6;

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
}

WelcomeDots::WelcomeDots(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Step 1 of %1").arg(count));
    m_animation.setDuration(kDurationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void WelcomeDots::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_previous = m_current;
    m_current = index;
    setAccessibleName(QStringLiteral("Step %1 of %2").arg(index + 1).arg(m_count));
    // start() does nothing on a running animation, so it is stopped first to begin again from 0.
    m_animation.stop();
    m_animation.start();
    update();
}

QSize WelcomeDots::sizeHint() const
{
    // Four dots need 8 + 3 * (6 + 6) = 44, plus 1 spare. This holds during a change too: halfway,
    // both dots are 7 wide, together the same 14 as 8 and 6.
    return {int(kLarge + (m_count - 1) * (kSmall + kGap)) + 1, int(kLarge) + 2};
}

void WelcomeDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal t = m_animation.state() == QAbstractAnimation::Running ? m_animation.currentValue().toReal() : 1.0;
    QColor rest = BrandColor::hint().in(this);
    rest.setAlphaF(0.6);
    const QColor amber = BrandColor::amber();
    qreal x = 0;
    for (int i = 0; i < m_count; ++i) {
        // How far this dot is towards being the current one.
        qreal weight = i == m_current ? t : 0.0;
        // Before the first change both indexes are 0. Without the second test the first dot would
        // get weight 1 - 1 = 0 and look like the rest.
        if (i == m_previous && m_previous != m_current)
            weight = 1.0 - t;
        const qreal size = kSmall + (kLarge - kSmall) * weight;
        painter.setBrush(mix(rest, amber, weight));
        painter.drawEllipse(QRectF(x, (height() - size) / 2.0, size, size));
        x += size + kGap;
    }
}
