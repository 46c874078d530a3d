/*
 * Paints the tracker's state as one line and keeps its elapsed time moving. A state change from
 * the reader refreshes the accessible name, decides whether the timer should run and repaints
 * everything; a timer tick repaints only the right end. No state is copied: the text methods and
 * paintEvent ask the reader each time, so it must outlive the strip. The painting works inward
 * from both edges, with the project name taking what is left between them.
 */
#include "dashboard/TrackingStrip.h"

#include "dashboard/DashboardTexts.h"
#include "kit/PanelSurface.h"
#include "kit/SymbolIcon.h"
#include "kit/TabularText.h"
#include "platform/Clock.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "tracker/CoreStatusReader.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kPadX = 14;
constexpr qreal kPadY = 9;
constexpr qreal kGap = 10;
constexpr qreal kInner = 6;
constexpr qreal kSymbol = 12;
constexpr qreal kDot = 6;
// Width of the strip at the right that a tick repaints, left of the padding.
constexpr qreal kElapsedReserve = 80;

QFont tagFont()
{
    return BrandFont::system(10, QFont::DemiBold);
}
}

TrackingStrip::TrackingStrip(CoreStatusReader &reader, QWidget *parent) : QWidget(parent), m_reader(reader)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tick.setInterval(1000);
    // Painting is clipped to this rectangle, so a tick leaves the rest of the line as it was
    // although paintEvent runs in full.
    connect(&m_tick, &QTimer::timeout, this, [this] { update(elapsedRect()); });
    connect(&m_reader, &CoreStatusReader::stateChanged, this, &TrackingStrip::stateChanged);
    // Sets the accessible name from the state the reader already has. The strip is not visible
    // yet, so the timer stays off until showEvent.
    stateChanged();
}

QString TrackingStrip::elapsedText() const
{
    const auto &state = m_reader.state();
    // Tracking without a session start has nothing to count from, so it gives no time, and the
    // empty text also keeps the timer off.
    if (state.kind != CoreStatusReader::State::Kind::Tracking || !state.sessionStart)
        return QString();
    return CoreStatusReader::compactDuration(m_reader.liveElapsedSeconds(Clock::now()));
}

QString TrackingStrip::tagText() const
{
    const auto &state = m_reader.state();
    if (state.kind != CoreStatusReader::State::Kind::Tracking)
        return QString();
    // Idle wins when a session is both idle and paused, so there is at most one tag.
    return state.idle ? QStringLiteral("idle") : state.paused ? QStringLiteral("paused") : QString();
}

QString TrackingStrip::labelText() const
{
    const auto &state = m_reader.state();
    if (state.kind != CoreStatusReader::State::Kind::Tracking)
        return m_reader.summaryLabel();
    // The same words paintEvent draws in separate pieces; here they are joined, uncut, for the
    // accessible name.
    return QStringLiteral("Tracking ") + DashboardTexts::stripProjectName(state.project) + QStringLiteral(" \u00B7 ")
           + state.nle;
}

void TrackingStrip::stateChanged()
{
    QString name = labelText();
    // The tag is added to the spoken name only, since the strip paints it as a separate capsule.
    // The elapsed time is left out, so the name does not change every second.
    if (!tagText().isEmpty())
        name += QStringLiteral(", ") + tagText();
    setAccessibleName(name);
    updateTicking();
    update();
}

void TrackingStrip::updateTicking()
{
    const bool wanted = isVisible() && !elapsedText().isEmpty();
    // Starting a running timer would begin its second anew, so a burst of state changes could hold
    // back the tick. An active timer is left alone.
    if (wanted && !m_tick.isActive())
        m_tick.start();
    else if (!wanted)
        m_tick.stop();
}

void TrackingStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The state may have changed while the strip was hidden, so whether to tick is decided afresh.
    updateTicking();
}

void TrackingStrip::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Stopped outright instead of through updateTicking: a minimised window gets a hide event
    // while isVisible still returns true, which would leave the timer running.
    m_tick.stop();
}

QSize TrackingStrip::sizeHint() const
{
    const qreal line = std::max(QFontMetricsF(BrandFont::bodyBold()).height(), kSymbol);
    return QSize(480, int(std::ceil(line + 2 * kPadY)));
}

QSize TrackingStrip::minimumSizeHint() const
{
    return QSize(200, sizeHint().height());
}

QRect TrackingStrip::elapsedRect() const
{
    // At a width of 480 this starts at 480 - 14 - 80 = 386 and is 94 px wide, reaching the right
    // edge.
    return QRect(int(width() - kPadX - kElapsedReserve), 0, int(kElapsedReserve + kPadX), height());
}

void TrackingStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PanelSurface::paint(painter, QRectF(rect()), 9, this);

    const QColor tint = CoreStatusReader::brandColor(m_reader.summaryColor(), this);
    const qreal mid = height() / 2.0;
    // x is the left edge of the next piece and moves along as each is drawn: symbol at 14, dot at
    // 36, text from 52.
    qreal x = kPadX;
    SymbolIcon::paint(painter, m_reader.summarySymbol(), QRectF(x, mid - kSymbol / 2, kSymbol, kSymbol), tint);
    x += kSymbol + kGap;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(x, mid - kDot / 2, kDot, kDot));
    x += kDot + kGap;

    const QString elapsed = elapsedText();
    const QFontMetricsF bold(BrandFont::bodyBold());
    const QFontMetricsF caption(BrandFont::caption());
    const qreal elapsedWidth = elapsed.isEmpty() ? 0 : TabularText::width(BrandFont::bodyBold(), elapsed);
    // The limit for the text on the left. With a 40 px elapsed time in a 480 px strip it is 480 -
    // 14 - 48 = 418; without one it is 466.
    const qreal right = width() - kPadX - (elapsed.isEmpty() ? 0 : elapsedWidth + 8);
    // Centres each font on the middle of the strip by its own height, so the regular, bold and tag
    // texts need separate baselines.
    const auto baseline = [mid](const QFontMetricsF &m) { return mid - m.height() / 2 + m.ascent(); };

    const auto &state = m_reader.state();
    if (state.kind != CoreStatusReader::State::Kind::Tracking) {
        painter.setFont(BrandFont::caption());
        painter.setPen(BrandColor::muted().in(this));
        painter.drawText(QPointF(x, baseline(caption)),
                         caption.elidedText(m_reader.summaryLabel(), Qt::ElideRight, std::max(0.0, right - x)));
    } else {
        const QString lead = QStringLiteral("Tracking");
        const QString app = QStringLiteral("\u00B7 ") + state.nle;
        const QString tag = tagText();
        const QFontMetricsF tagMetrics(tagFont());
        // Includes 6 px of padding on both sides of the tag and the 6 px gap before it: a 30 px
        // text gives 48, of which the capsule takes 42. It is zero without a tag, so nothing is
        // reserved.
        const qreal tagWidth = tag.isEmpty() ? 0 : tagMetrics.horizontalAdvance(tag) + 12 + kInner;
        const qreal appWidth = caption.horizontalAdvance(app);
        painter.setFont(BrandFont::caption());
        painter.setPen(BrandColor::muted().in(this));
        painter.drawText(QPointF(x, baseline(caption)), lead);
        x += caption.horizontalAdvance(lead) + kInner;
        // The project gives way first, so the application and the tag stay in view.
        const qreal projectRoom = std::max(0.0, right - x - kInner - appWidth - tagWidth);
        const QString project = bold.elidedText(DashboardTexts::stripProjectName(state.project), Qt::ElideRight, projectRoom);
        painter.setFont(BrandFont::bodyBold());
        painter.setPen(BrandColor::text().in(this));
        painter.drawText(QPointF(x, baseline(bold)), project);
        x += bold.horizontalAdvance(project) + kInner;
        painter.setFont(BrandFont::caption());
        painter.setPen(BrandColor::muted().in(this));
        // Shortened only once the project has no room left to give, and still leaving space for
        // the tag.
        const QString appShown = caption.elidedText(app, Qt::ElideRight, std::max(0.0, right - x - tagWidth));
        painter.drawText(QPointF(x, baseline(caption)), appShown);
        x += caption.horizontalAdvance(appShown) + kInner;
        // The tag is drawn whole or not at all. x already stands after the gap, so the gap is
        // taken off the width again before comparing with the limit.
        if (!tag.isEmpty() && x + tagWidth - kInner <= right) {
            const QRectF capsule(x, mid - tagMetrics.height() / 2 - 1, tagWidth - kInner, tagMetrics.height() + 2);
            QColor fill = BrandColor::amber();
            fill.setAlphaF(0.15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
            painter.setFont(tagFont());
            painter.setPen(BrandColor::amber());
            painter.drawText(QPointF(x + 6, baseline(tagMetrics)), tag);
        }
    }

    if (!elapsed.isEmpty()) {
        painter.setFont(BrandFont::bodyBold());
        painter.setPen(BrandColor::text().in(this));
        // Right-aligned by the width measured above, so the time grows to the left as digits are
        // added.
        TabularText::draw(painter, QPointF(width() - kPadX - elapsedWidth, baseline(bold)), elapsed);
    }
}
