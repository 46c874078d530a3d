/*
 * Draws a row of radio-like buttons on a rounded track and reports the user's choice. The picker
 * paints the track, each Segment paints its own state over it, and a RadioGroup holds which
 * segment is current. The group's picks pass a filter on m_shown before `picked` goes out, and
 * setCurrentIndex() brings group and filter to the same value.
 */
#include "kit/SegmentedPicker.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "kit/RadioGroup.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kHeight = 26;
constexpr int kInset = 2;
constexpr qreal kRadius = 6;

class Segment : public QAbstractButton
{
public:
    Segment(const QString &label, QWidget *parent)
        : QAbstractButton(parent)
    {
        AccessibleRole::set(this, QAccessible::RadioButton);
        setText(label);
        setAccessibleName(label);
        setFont(BrandFont::body());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The height is 26 - 2 * 2 = 22 px, the track less its insets. The width is measured in
        // the regular font, so the extra 28 px also has to hold the difference when a checked
        // segment draws in bold.
        return {fontMetrics().horizontalAdvance(text()) + 28, kHeight - 2 * kInset};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that the 1 px border lies on whole pixels and inside
        // the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            painter.setPen(QPen(BrandColor::border().in(this), 1));
            painter.setBrush(BrandColor::panel().in(this));
            painter.drawRoundedRect(box, kRadius - 1, kRadius - 1);
        }
        if (FocusRing::shows(this)) {
            painter.setPen(QPen(BrandColor::amber(), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, kRadius - 1, kRadius - 1);
        }
        painter.setFont(isChecked() ? BrandFont::bodyBold() : BrandFont::body());
        painter.setPen(isChecked() ? BrandColor::text().in(this) : BrandColor::muted().in(this));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}

SegmentedPicker::SegmentedPicker(const QString &accessibleName, const QStringList &labels, QWidget *parent)
    : QWidget(parent), m_group(new RadioGroup(this))
{
    AccessibleRole::set(this, QAccessible::Grouping);
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(2);
    for (const QString &label : labels) {
        auto *segment = new Segment(label, this);
        m_segments << segment;
        row->addWidget(segment);
        m_group->add(segment);
    }
    connect(m_group, &RadioGroup::picked, this, [this](int index) {
        // With m_shown at 1, a pick of 1 is dropped and a pick of 2 goes out. m_shown is set
        // before the signal, so a slot that picks again is compared with the new choice.
        if (index != m_shown) {
            m_shown = index;
            Q_EMIT picked(index);
        }
    });
}

int SegmentedPicker::currentIndex() const
{
    return m_group->current();
}

void SegmentedPicker::setCurrentIndex(int index)
{
    m_group->setCurrent(index);
    // Read back from the group, so that the filter compares with the choice the group really
    // holds.
    m_shown = m_group->current();
}

QAbstractButton *SegmentedPicker::segment(int index) const
{
    // value() gives null for an index out of range, including the -1 of an empty choice.
    return m_segments.value(index);
}

void SegmentedPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::panel2().in(this));
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}
