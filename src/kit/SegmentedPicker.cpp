#include "kit/SegmentedPicker.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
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
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFont(BrandFont::body());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 28, kHeight - 2 * kInset};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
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
    : QWidget(parent)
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
        const int index = int(m_segments.size());
        m_segments << segment;
        row->addWidget(segment);
        connect(segment, &QAbstractButton::clicked, this, [this, index] {
            const bool changed = index != m_current;
            setCurrentIndex(index);
            if (changed)
                Q_EMIT picked(index);
        });
    }
}

int SegmentedPicker::currentIndex() const
{
    return m_current;
}

void SegmentedPicker::setCurrentIndex(int index)
{
    m_current = index >= 0 && index < count() ? index : -1;
    for (int i = 0; i < count(); ++i)
        m_segments[i]->setChecked(i == m_current);
}

QAbstractButton *SegmentedPicker::segment(int index) const
{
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
