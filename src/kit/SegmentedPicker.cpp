#include "kit/SegmentedPicker.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kHeight = 26;
constexpr qreal kRadius = 7;

class Segment : public QAbstractButton
{
public:
    Segment(const QString &title, QWidget *parent) : QAbstractButton(parent)
    {
        setText(title);
        setAccessibleName(title);
        setCheckable(true);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setFont(BrandFont::caption());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kHeight - 4);
    }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 20, kHeight - 4}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            QPainterPath path;
            path.addRoundedRect(r, kRadius - 2, kRadius - 2);
            p.fillPath(path, BrandColor::panel().in(this));
            p.setPen(QPen(BrandColor::border().in(this), 0.5));
            p.drawPath(path);
        } else if (underMouse()) {
            QPainterPath path;
            path.addRoundedRect(r, kRadius - 2, kRadius - 2);
            QColor hover = BrandColor::panel().in(this);
            hover.setAlphaF(0.5);
            p.fillPath(path, hover);
        }
        if (hasFocus()) {
            p.setPen(QPen(BrandColor::amber(), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), kRadius - 3, kRadius - 3);
        }
        QFont f = font();
        f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen((isChecked() ? BrandColor::text() : BrandColor::muted()).in(this));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

} // namespace

SegmentedPicker::SegmentedPicker(const QStringList &titles, int current, QWidget *parent)
    : QWidget(parent), m_titles(titles), m_group(new QButtonGroup(this))
{
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    m_group->setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto *segment = new Segment(titles.at(i), this);
        m_group->addButton(segment, i);
        row->addWidget(segment);
    }
    setCurrent(current);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::currentChanged);
}

int SegmentedPicker::current() const
{
    return m_group->checkedId();
}

void SegmentedPicker::setCurrent(int index)
{
    if (QAbstractButton *b = m_group->button(index))
        b->setChecked(true);
}

QWidget *SegmentedPicker::segment(int index) const
{
    return m_group->button(index);
}

void SegmentedPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(path, BrandColor::panel2().in(this));
}
