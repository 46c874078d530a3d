/*
 * Draws a rounded panel holding one segment for each grouping and turns the radio group's index
 * back into a TimeGrouping. A pick by the user arrives through the group, updates m_grouping and
 * is passed on as `picked`; a caller's choice goes the other way through setGrouping(). Both
 * directions rely on the segments, the group and allCases sharing one order.
 */
#include "dashboard/GroupingSwitch.h"

#include "kit/AccessibleRole.h"
#include "kit/PanelSurface.h"
#include "kit/RadioGroup.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

namespace {

class Segment : public QAbstractButton
{
public:
    Segment(const QString &label, QWidget *parent) : QAbstractButton(parent)
    {
        AccessibleRole::set(this, QAccessible::RadioButton);
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFont(BrandFont::system(12));
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Leaves 12 px at each side and 5 px above and below the text: a label 30 wide and 15 high
        // asks for 54 by 25.
        return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 10};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(BrandColor::text().in(this));
            painter.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        // The label takes the background colour while checked, since the fill behind it is then in
        // the text colour and would swallow it.
        painter.setPen(isChecked() ? BrandColor::bg().in(this) : BrandColor::muted().in(this));
        painter.drawText(rect(), Qt::AlignCenter, text());
        PanelSurface::focusRing(painter, this, 5, BrandColor::blue());
    }
};

}

GroupingSwitch::GroupingSwitch(QWidget *parent) : QWidget(parent), m_group(new RadioGroup(this))
{
    AccessibleRole::set(this, QAccessible::Grouping);
    setAccessibleName(QStringLiteral("Group by"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(3);
    for (const TimeGrouping grouping : TimeGroupingInfo::allCases) {
        auto *segment = new Segment(grouping == TimeGrouping::apps ? QStringLiteral("Apps") : QStringLiteral("Projects"), this);
        row->addWidget(segment);
        m_segments.append(segment);
        m_group->add(segment);
    }
    connect(m_group, &RadioGroup::picked, this, [this](int index) {
        // Segments joined the group in allCases order, so the group's index is also the index
        // there.
        m_grouping = TimeGroupingInfo::allCases[size_t(index)];
        Q_EMIT picked(m_grouping);
    });
    setGrouping(TimeGrouping::apps);
}

QAbstractButton *GroupingSwitch::segment(TimeGrouping grouping) const
{
    // Expects apps to come first in allCases, as the loop above adds the segments in that order.
    return m_segments[grouping == TimeGrouping::apps ? 0 : 1];
}

// Moves the checked segment without emitting `picked` itself; the constructor uses it to start on
// apps.
void GroupingSwitch::setGrouping(TimeGrouping grouping)
{
    m_grouping = grouping;
    m_group->setCurrent(int(m_segments.indexOf(segment(grouping))));
}

void GroupingSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::panel2().in(this));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}
