#include "kit/SegmentedPicker.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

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
    void keyPressEvent(QKeyEvent *event) override
    {
        // A plain button moves only the focus with the arrows; in this radio group
        // the picker moves the choice.
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            event->ignore();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }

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
        connect(segment, &QAbstractButton::clicked, this, [this, index] { pick(index); });
    }
    updateTabStop();
}

void SegmentedPicker::pick(int index)
{
    const bool changed = index != m_current;
    setCurrentIndex(index);
    if (changed)
        Q_EMIT picked(index);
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
    updateTabStop();
}

void SegmentedPicker::updateTabStop()
{
    // Tab reaches the current segment only; with none current, the first.
    const int stop = std::max(m_current, 0);
    for (int i = 0; i < count(); ++i)
        m_segments[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int SegmentedPicker::stepTarget(int key) const
{
    if (count() == 0)
        return -1;
    const int focused = int(m_segments.indexOf(static_cast<QAbstractButton *>(focusWidget())));
    const int from = focused >= 0 ? focused : std::max(m_current, 0);
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    switch (key) {
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count() - 1;
    case Qt::Key_Down:
        return (from + 1) % count();
    case Qt::Key_Up:
        return (from + count() - 1) % count();
    case Qt::Key_Right:
        return (from + (mirrored ? count() - 1 : 1)) % count();
    case Qt::Key_Left:
        return (from + (mirrored ? 1 : count() - 1)) % count();
    default:
        return -1;
    }
}

void SegmentedPicker::keyPressEvent(QKeyEvent *event)
{
    // The segments pass on the keys a plain button does not use.
    const int target = event->modifiers() & ~Qt::KeypadModifier ? -1 : stepTarget(event->key());
    if (target < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Focus first: a screen that answers `picked` by rebuilding itself may delete the picker.
    m_segments[target]->setFocus(Qt::TabFocusReason);
    pick(target);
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
