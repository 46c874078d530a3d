/*
 * Draws tracked time as a column of clickable rows, each with a name, a time and a bar scaled to
 * the largest entity. setEntities() finds that largest value and passes it to the rows, reusing
 * existing widgets where it can. A click does not select anything by itself: the view emits
 * selectionRequested, and the highlight changes once the owner calls setSelectedId(). m_selected
 * is kept across new figures and applied to the rows again.
 */
#include "dashboard/BarGraphView.h"

#include "dashboard/BloomFill.h"
#include "data/DurationText.h"
#include "kit/BrandLabel.h"
#include "kit/PanelSurface.h"
#include "kit/RowsInPlace.h"
#include "kit/TabularText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr qreal kInset = 9;
constexpr qreal kLineGap = 7;
constexpr qreal kBarHeight = 12;
constexpr qreal kRadius = 4;
constexpr qreal kMinimumFill = 4;

QFont nameFont(bool selected)
{
    return BrandFont::system(12, selected ? QFont::DemiBold : QFont::Normal);
}
}

BarGraphRow::BarGraphRow(const TimeEntity &entity, qint64 largest, QWidget *parent)
    : EntityRowButton(entity, std::max<qint64>(largest, 1), parent)
{
}

// Proportional to the largest value, with a 4 px floor so that tiny amounts stay visible. In 200
// px with a largest of 3600, 1800 seconds give 100 px, while 36 seconds would give 2 and get 4.
// Raising the largest to at least 1 avoids a division by zero.
qreal BarGraphRow::fillWidth(qint64 seconds, qint64 largest, qreal available)
{
    return std::max(kMinimumFill, available * double(seconds) / double(std::max<qint64>(largest, 1)));
}

bool BarGraphRow::blooms() const
{
    // An entity that is itself an app, or has fewer than two apps, gets a flat bar in its base
    // colour.
    return !entity().isApp && entity().apps.size() > 1;
}

void BarGraphRow::setSelected(bool selected)
{
    // setSelectedId() goes through all rows, so this spares the unchanged ones a repaint.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize BarGraphRow::sizeHint() const
{
    // Measured with the bolder font whatever the state, so selecting a row does not change its
    // height and shift the rows below.
    const qreal h = 2 * kInset + QFontMetricsF(nameFont(true)).height() + kLineGap + kBarHeight;
    return QSize(240, int(std::ceil(h)));
}

QSize BarGraphRow::minimumSizeHint() const
{
    return QSize(80, sizeHint().height());
}

void BarGraphRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont name = nameFont(m_selected);
    const QFontMetricsF nameMetrics(name);
    const QFont timeFont = BrandFont::system(12);
    const QString time = formatHM(entity().seconds);
    const qreal timeWidth = TabularText::width(timeFont, time);
    // Name and time share one baseline, taken from the name's font.
    const qreal baseline = kInset + nameMetrics.ascent();

    painter.setFont(timeFont);
    painter.setPen(BrandColor::muted().in(this));
    TabularText::draw(painter, QPointF(width() - timeWidth, baseline), time);
    painter.setFont(name);
    painter.setPen(BrandColor::text().in(this));
    // Keeps 18 px free before the time: a 240 px row with a 40 px time leaves 182 px for the name.
    // On a very narrow row the room stops at 0 instead of going negative.
    const qreal nameRoom = std::max(0.0, width() - timeWidth - 10 - 8);
    painter.drawText(QPointF(0, baseline), nameMetrics.elidedText(entity().name, Qt::ElideRight, nameRoom));

    const QRectF track(0, kInset + nameMetrics.height() + kLineGap, width(), kBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::panel2().in(this));
    painter.drawRoundedRect(track, kRadius, kRadius);
    // The cap matters on a track narrower than the minimum fill, where the bar would otherwise
    // stick out.
    const QRectF fill(track.topLeft(), QSizeF(std::min(fillWidth(), track.width()), kBarHeight));
    QPainterPath clip;
    clip.addRoundedRect(fill, kRadius, kRadius);
    if (blooms()) {
        BloomFill::paint(painter, fill, entity().apps, this, clip);
    } else {
        painter.setBrush(entity().baseColor.in(this));
        painter.drawPath(clip);
    }
    if (m_selected) {
        QColor line = entity().baseColor.in(this);
        line.setAlphaF(0.6);
        painter.fillRect(QRectF(0, height() - 1.5, width(), 1.5), line);
    }
    PanelSurface::focusRing(painter, this, 4, BrandColor::blue());
}

BarGraphView::BarGraphView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Bar graph"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 10, 0); // clear of the scroll bar beside it
    column->setSpacing(0);
    column->addWidget(
        new BrandLabel(QStringLiteral("Total tracked hours"), BrandFont::system(11), BrandColor::muted(), this));
    column->addSpacing(6);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(2);
    column->addLayout(m_rows);
    column->addStretch(1);
}

void BarGraphView::setEntities(const QList<TimeEntity> &entities)
{
    // Equal figures leave the rows untouched.
    if (m_shown == entities)
        return;
    m_shown = entities;
    // Starts at 1, so an empty list or one with nothing but zero seconds still gives a usable
    // scale.
    qint64 largest = 1;
    for (const TimeEntity &e : entities)
        largest = std::max(largest, e.seconds);
    // Rows are kept and shown new figures in place: the tracker's new minute leaves
    // the keyboard on the row that has it.
    RowsInPlace::fit(
        m_rowWidgets, entities.size(), [&](BarGraphRow *row, qsizetype i) { row->setEntity(entities.at(i), largest); },
        [&](qsizetype i) {
            auto *row = new BarGraphRow(entities.at(i), largest, this);
            // The row's entity when clicked: a row kept shows another one after new figures.
            connect(row, &BarGraphRow::clicked, this, [this, row] {
                const QString id = row->entity().id;
                // Clicking the selected row asks for no selection, so a second click undoes the
                // first.
                Q_EMIT selectionRequested(m_selected == id ? std::nullopt : std::optional<QString>(id));
            });
            m_rows->addWidget(row);
            return row;
        });
    // A kept row may now show another entity, so its highlight has to be set again from the id.
    // With nothing selected the empty optional equals no id and all rows are cleared.
    for (BarGraphRow *row : std::as_const(m_rowWidgets))
        row->setSelected(m_selected == row->entity().id);
}

void BarGraphView::setSelectedId(const std::optional<QString> &id)
{
    m_selected = id;
    for (BarGraphRow *row : m_rowWidgets)
        row->setSelected(id == row->entity().id);
}
