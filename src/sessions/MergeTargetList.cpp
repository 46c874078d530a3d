/*
 * Draws the merge candidates as exclusive radio rows and turns clicks, arrows and typed letters
 * into one selection. Every route ends in select(), which checks the row, scrolls it into view,
 * tells the screen reader and then emits selected(). The buttons' checked state is the only record
 * of the choice, and selectedIndex() reads it back. The rows are made once in the constructor, so
 * a row's index stays good for the life of the list.
 */
#include "sessions/MergeTargetList.h"

#include "kit/FocusPlace.h"
#include "kit/FocusRing.h"
#include "data/DurationText.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "sessions/MergeTargetAccessible.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 8;
constexpr int kSpacing = 10;
constexpr int kMarker = 15;
}

MergeTargetRow::MergeTargetRow(const QString &name, qint64 seconds, QWidget *parent)
    : QRadioButton(parent)
    , m_name(name)
    , m_duration(formatHM(seconds))
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(name + QStringLiteral(", ") + m_duration);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MergeTargetRow::sizeHint() const
{
    // The taller of text and marker sets the height: a 20 px text line gives 20 + 2 * 8 = 36,
    // while a line under 15 px still leaves room for the marker.
    const int line = std::max(QFontMetrics(BrandFont::bodyBold()).height(), kMarker);
    return QSize(240, line + 2 * kPadY);
}

QSize MergeTargetRow::minimumSizeHint() const
{
    // No minimum width, so a narrow layout shortens the name instead of widening the sheet.
    return QSize(0, sizeHint().height());
}

bool MergeTargetRow::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

QString MergeTargetRow::shownName() const
{
    const QFontMetrics name(BrandFont::bodyBold());
    const int durationWidth = QFontMetrics(BrandFont::caption()).horizontalAdvance(m_duration);
    // What is left for the name after padding, marker, two gaps and the duration: a row of 240 px
    // with a duration of 50 leaves 240 - 20 - 15 - 20 - 50 = 135. paintEvent() draws into a
    // rectangle of the same width, so the two sums must change together. A very narrow row goes
    // negative, hence the floor at zero.
    const int room = width() - 2 * kPadX - kMarker - 2 * kSpacing - durationWidth;
    return name.elidedText(m_name, Qt::ElideRight, std::max(room, 0));
}

void MergeTargetRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    QPainterPath shape;
    // Inset by half of the 1.5 px pen, so the selected outline stays inside the row and is not cut
    // at its edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    if (on) {
        QColor fill = BrandColor::blue();
        fill.setAlphaF(0.1);
        p.fillPath(shape, fill);
        p.strokePath(shape, QPen(BrandColor::blue(), 1.5));
    } else {
        p.fillPath(shape, BrandColor::panel2().in(this));
        p.strokePath(shape, QPen(BrandColor::border().in(this), 0.5));
    }
    qreal x = kPadX;
    SymbolIcon::paint(p, on ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"),
                      QRectF(x, (height() - kMarker) / 2.0, kMarker, kMarker),
                      on ? BrandColor::blue() : BrandColor::hint().in(this));
    x += kMarker + kSpacing;
    const QFontMetrics durationMetrics(BrandFont::caption());
    const int durationWidth = durationMetrics.horizontalAdvance(m_duration);
    p.setFont(BrandFont::bodyBold());
    p.setPen(BrandColor::text().in(this));
    p.drawText(QRectF(x, 0, width() - x - kPadX - durationWidth - kSpacing, height()),
               Qt::AlignVCenter | Qt::AlignLeft, shownName());
    p.setFont(BrandFont::caption());
    p.setPen(BrandColor::muted().in(this));
    // The extra pixel is added on the left; the right edge stays at the padding, so the durations
    // of all rows line up.
    p.drawText(QRectF(width() - kPadX - durationWidth - 1, 0, durationWidth + 1, height()),
               Qt::AlignVCenter | Qt::AlignRight, m_duration);
}

MergeTargetList::MergeTargetList(const QList<Candidate> &candidates, QWidget *parent) : QWidget(parent)
{
    // An empty list stays out of the tab order, as it has nothing to choose.
    setFocusPolicy(candidates.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Merge into"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2); // room for the focus ring around the rows
    column->setSpacing(4);
    // The group is exclusive by default: checking one row unchecks the last one, which select()
    // relies on.
    auto *group = new QButtonGroup(this);
    for (const Candidate &candidate : candidates) {
        auto *row = new MergeTargetRow(candidate.name, candidate.seconds, this);
        group->addButton(row);
        const int index = int(m_rows.size());
        // Qt emits clicked for a click but not for setChecked(), so select() can check the row
        // again without calling itself.
        connect(row, &QAbstractButton::clicked, this, [this, index] { select(index); });
        column->addWidget(row);
        m_rows.append(row);
    }
    // Has to come last, since it walks rows().
    MergeTargetAccessible::follow(this);
}

std::optional<int> MergeTargetList::selectedIndex() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->isChecked())
            return i;
    }
    return std::nullopt;
}

void MergeTargetList::select(int index)
{
    // Callers lean on this check: with no rows Up asks for -1 and Down for index 0, and both end
    // here.
    if (index < 0 || index >= m_rows.size())
        return;
    MergeTargetRow *row = m_rows.at(index);
    row->setChecked(true);
    // Hundreds of candidates run far below the sheet: the keys would choose blind.
    FocusPlace::bringIntoSight(row);
    tellScreenReader(index);
    // Emitted even when the row was already chosen, as with Up on the first row, so listeners must
    // accept repeats.
    Q_EMIT selected(row->name());
}

void MergeTargetList::typeAhead()
{
    // The search is given the current row as its starting point, or -1 when none is chosen.
    const qsizetype found = m_typed.find(m_rows.size(), selectedIndex().value_or(-1),
                                         [this](qsizetype i) { return m_rows.at(i)->name(); });
    select(int(found));
}

// The rows take no focus, so nothing else tells a reader which one the keys reached.
void MergeTargetList::tellScreenReader(int index)
{
    if (!hasFocus())
        return;
    QAccessibleEvent focus(m_rows.at(index), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void MergeTargetList::keyPressEvent(QKeyEvent *event)
{
    const std::optional<int> current = selectedIndex();
    switch (event->key()) {
    case Qt::Key_Up:
        // With nothing chosen, Up starts at the last row and Down at the first. At the ends the
        // selection stays put instead of wrapping: of five rows, Down on index 4 selects 4 again.
        select(current ? std::max(*current - 1, 0) : int(m_rows.size()) - 1);
        return;
    case Qt::Key_Down:
        select(current ? std::min(*current + 1, int(m_rows.size()) - 1) : 0);
        return;
    default:
        if (m_typed.take(*event))
            typeAhead();
        else
            QWidget::keyPressEvent(event);
    }
}

void MergeTargetList::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void MergeTargetList::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void MergeTargetList::paintEvent(QPaintEvent *)
{
    if (!FocusRing::shows(this))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ring = BrandColor::blue();
    ring.setAlphaF(0.5);
    QPainterPath shape;
    // The ring lies in the 2 px margin that the layout keeps free around the rows.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.strokePath(shape, QPen(ring, 1));
}
