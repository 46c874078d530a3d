/*
 * Lists the tracked time per project as clickable rows, each with a bar scaled to the longest
 * entry. setEntities drops an unchanged list, finds the scale, then lets RowsInPlace update the
 * existing rows and create further ones through the two callbacks. A click ends in activate, which
 * sends the tab switch and, for a planned project, the inspector request over the two buses. The
 * buses are held by reference, so they must outlive the panel.
 */
#include "dashboard/TimeByProjectList.h"

#include "dashboard/DashboardTexts.h"
#include "data/DurationText.h"
#include "engine/ColorToken.h"
#include "kit/PanelSurface.h"
#include "kit/BrandLabel.h"
#include "kit/LinkButton.h"
#include "kit/ProjectInspectBus.h"
#include "kit/RowsInPlace.h"
#include "kit/TabSwitchBus.h"
#include "kit/TabularText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr qreal kBarHeight = 5;
constexpr qreal kLineGap = 5;
constexpr qreal kPadY = 5;
}

ProjectTimeRow::ProjectTimeRow(const TimeEntity &entity, qint64 largest, QWidget *parent)
    : EntityRowButton(entity, largest, parent)
{
}

int ProjectTimeRow::barWidth() const
{
    // Takes the current width, so the bar follows a resize without being stored.
    return DashboardTexts::barWidth(entity().seconds, largest(), width(), kMinimumBar);
}

QSize ProjectTimeRow::sizeHint() const
{
    // Mirrors paintEvent: padding, name line, gap, bar, padding. With an 18 px body font this is
    // 10 + 18 + 5 + 5 = 38.
    const qreal h = kPadY * 2 + QFontMetricsF(BrandFont::body()).height() + kLineGap + kBarHeight;
    return QSize(200, int(std::ceil(h)));
}

QSize ProjectTimeRow::minimumSizeHint() const
{
    return QSize(80, sizeHint().height());
}

void ProjectTimeRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF body(BrandFont::body());
    const QFontMetricsF caption(BrandFont::caption());
    const QString duration = formatHM(entity().seconds);
    const qreal durationWidth = TabularText::width(BrandFont::caption(), duration);
    // The smaller duration text is centred on the middle of the name's line, rather than sharing
    // its baseline.
    const qreal lineMid = kPadY + body.height() / 2;

    painter.setFont(BrandFont::caption());
    painter.setPen(BrandColor::muted().in(this));
    TabularText::draw(painter, QPointF(width() - durationWidth, lineMid - caption.height() / 2 + caption.ascent()), duration);
    painter.setFont(BrandFont::body());
    painter.setPen(BrandColor::text().in(this));
    // The duration is kept whole and the name gives way. In a 200 px row with a 40 px duration the
    // name gets 200 - 40 - 8 - 10 = 142 px; the floor at zero covers a row narrower than that.
    const qreal nameRoom = std::max(0.0, width() - durationWidth - 8 - 10);
    painter.drawText(QPointF(0, kPadY + body.ascent()), body.elidedText(entity().name, Qt::ElideRight, nameRoom));

    const QRectF track(0, kPadY + body.height() + kLineGap, width(), kBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::panel2().in(this));
    painter.drawRoundedRect(track, kBarHeight / 2, kBarHeight / 2);
    painter.setBrush(entity().baseColor.in(this));
    // Painted over the full-width track from the same left edge, so the uncovered part of the
    // track shows the distance to the largest entry.
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(barWidth(), kBarHeight)), kBarHeight / 2, kBarHeight / 2);

    PanelSurface::focusRing(painter, this, 4, BrandColor::blue());
}

TimeByProjectList::TimeByProjectList(TabSwitchBus &tabs, ProjectInspectBus &inspect, QWidget *parent)
    : RoundedPanel(10, parent), m_tabs(tabs), m_inspect(inspect)
{
    setAccessibleName(QStringLiteral("Time by project"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(new BrandLabel(QStringLiteral("Time by project"), BrandFont::h2(), BrandColor::text(), this));
    m_empty = new BrandLabel(QStringLiteral("No tracked time in this period yet."), BrandFont::body(), BrandColor::muted(), this);
    m_empty->setContentsMargins(0, 12, 0, 12);
    column->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(12);
    column->addLayout(m_rows);
    QFont linkFont = BrandFont::caption();
    linkFont.setWeight(QFont::DemiBold);
    auto *link = new LinkButton(QStringLiteral("Manage projects"), linkFont, BrandColor::blue(), this);
    link->setTrailingSymbol(QStringLiteral("arrow.up.right"), 9);
    connect(link, &LinkButton::clicked, this, [this] { m_tabs.send(AppTab::projects); });
    column->addSpacing(2);
    column->addWidget(link);
    column->addStretch(1);
    // m_shown holds no list yet, which differs from an empty one, so this call is not skipped and
    // sets the empty note's visibility.
    setEntities({});
}

QList<ProjectTimeRow *> TimeByProjectList::rows() const
{
    // Finds only direct children, so a row must have the panel itself as its parent to be reused
    // by setEntities.
    return findChildren<ProjectTimeRow *>(Qt::FindDirectChildrenOnly);
}

void TimeByProjectList::setEntities(const QList<TimeEntity> &entities)
{
    // Compares the whole list, so a change in any compared field of an entity goes through.
    if (m_shown == entities)
        return;
    m_shown = entities;
    m_empty->setVisible(entities.isEmpty());
    // Starts at 1 so the scale stays positive when the list is empty or every entry has zero
    // seconds. Entries of 600 and 1800 seconds give 1800, and the first row is measured against
    // that.
    qint64 largest = 1;
    for (const TimeEntity &e : entities)
        largest = std::max(largest, e.seconds);
    // Rows are kept and shown new figures in place: a tracked minute arriving neither
    // lays the panel out again nor takes the keyboard from the row that has it.
    QList<ProjectTimeRow *> shown = rows();
    // The first callback refreshes a row that exists, the second builds one. Both pass the same
    // largest value, since a new maximum rescales the bars of rows whose own time did not change.
    RowsInPlace::fit(
        shown, entities.size(), [&](ProjectTimeRow *row, qsizetype i) { row->setEntity(entities.at(i), largest); },
        [&](qsizetype i) {
            auto *row = new ProjectTimeRow(entities.at(i), largest, this);
            // A copy: switching tabs may take the row away before the inspector is asked for.
            connect(row, &ProjectTimeRow::clicked, this, [this, row] { activate(TimeEntity(row->entity())); });
            m_rows->addWidget(row);
            return row;
        });
}

void TimeByProjectList::activate(const TimeEntity &entity)
{
    // The tab switch goes out before the inspector request, so the board is asked for first. An
    // entity that is unassigned or has no planned project stops after the switch; the check also
    // guards the access to planned.
    m_tabs.send(AppTab::projects);
    if (!entity.isUnassigned && entity.planned)
        m_inspect.send(entity.planned->id);
}
