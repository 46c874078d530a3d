/*
 * Shows one segment of a split and reports the user's edits as signals carrying the row's index;
 * it never changes the segment itself. The owner pushes the current state in through display() and
 * receives nameEdited, minutesEdited and removeRequested in return. The last length seen is
 * remembered, so the minutes field is rewritten only when the length really changes and not while
 * someone is typing. Setting the minutes from display() can itself emit minutesEdited, so the
 * owner must cope with being called back during that call.
 */
#include "sessions/SplitSegmentRow.h"

#include "data/DurationText.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandLabel.h"
#include "sessions/WholeNumber.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The row's number on a small round badge.
class IndexBadge : public QWidget
{
public:
    IndexBadge(int number, QWidget *parent) : QWidget(parent), m_text(QString::number(number))
    {
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::panel2().in(this));
        p.drawEllipse(QRectF(rect()));
        p.setPen(BrandColor::muted().in(this));
        p.setFont(BrandFont::system(10, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};
}

// The index counts from zero and stays fixed for the row's life; what the user reads and hears is
// index + 1.
SplitSegmentRow::SplitSegmentRow(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new IndexBadge(index + 1, this));

    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(index == 0 ? QStringLiteral("Rename or keep the original")
                                          : QStringLiteral("New session name"));
    m_name->setAccessibleName(QStringLiteral("Segment %1 name").arg(index + 1));
    // textEdited fires for typing only, so the setText() in display() does not come back as an
    // edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { Q_EMIT nameEdited(m_index, text); });
    row->addWidget(m_name, 1);

    m_minutes = new QLineEdit(this);
    m_minutes->setFixedWidth(56);
    m_minutes->setAlignment(Qt::AlignRight);
    m_minutes->setPlaceholderText(QStringLiteral("0"));
    m_minutes->setAccessibleName(QStringLiteral("Segment %1 minutes").arg(index + 1));
    // Unlike the name, this listens to textChanged, which also fires when display() sets the text.
    connect(m_minutes, &QLineEdit::textChanged, this, &SplitSegmentRow::minutesTextChanged);
    row->addWidget(m_minutes);
    auto *unit = new BrandLabel(QStringLiteral("min"), BrandFont::caption(), BrandColor::muted(), this);
    row->addSpacing(-6); // the unit sits 2 px from its field
    row->addWidget(unit);

    m_duration = new BrandLabel(QString(), BrandFont::caption(), BrandColor::muted(), this);
    m_duration->setFixedWidth(60);
    m_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_duration);

    m_remove = new BorderlessButton(QStringLiteral("xmark.circle.fill"), QString(), BrandColor::muted(), this);
    m_remove->setDisabledLook(BrandColor::hint(), 0.4);
    m_remove->setAccessibleName(QStringLiteral("Remove segment %1").arg(index + 1));
    connect(m_remove, &QAbstractButton::clicked, this, [this] { Q_EMIT removeRequested(m_index); });
    row->addWidget(m_remove);
    column->addLayout(row);

    m_warning = new BrandLabel(QString(), BrandFont::small(), BrandLabel::steady(BrandColor::red()), this);
    // The indent is the 18 pixel badge plus the row spacing of 8, which lines the warning up with
    // the name field.
    m_warning->setContentsMargins(26, 0, 0, 0);
    m_warning->setWordWrap(true);
    m_warning->hide();
    column->addWidget(m_warning);
}

// For 60 seconds, "1" is kept as the plain form and "01" because 1 * 60 is exactly 60. For 90
// seconds, "2" becomes "1", since the division drops the remainder.
QString SplitSegmentRow::followedMinutes(const QString &current, qint64 seconds)
{
    const QString whole = QString::number(seconds / 60);
    if (current == whole)
        return current;
    if (current.isEmpty())
        return whole;
    const std::optional<qint64> typed = readWholeNumber(current);
    qint64 typedSeconds = 0;
    // A typed number too large to be turned into seconds overflows the multiplication; it then
    // counts as no match and is replaced.
    if (typed && !__builtin_mul_overflow(*typed, qint64(60), &typedSeconds) && typedSeconds == seconds)
        return current;
    return whole;
}

void SplitSegmentRow::display(const split::Segment &segment, bool canRemove, const std::optional<QString> &warning)
{
    // Setting equal text would still move the cursor to the end, which would disturb typing in the
    // middle of a name.
    if (m_name->text() != segment.name)
        m_name->setText(segment.name);
    // The first call fills the field. Later ones touch it only after the length has changed, so an
    // empty or half-typed entry survives a refresh caused by something else, such as a name edit.
    if (!m_seenSeconds) {
        m_seenSeconds = segment.seconds;
        m_minutes->setText(QString::number(segment.seconds / 60));
    } else if (*m_seenSeconds != segment.seconds) {
        m_seenSeconds = segment.seconds;
        const QString followed = followedMinutes(m_minutes->text(), segment.seconds);
        if (followed != m_minutes->text())
            m_minutes->setText(followed);
    }
    m_duration->setFullText(formatHM(segment.seconds));
    m_remove->setEnabled(canRemove);
    m_remove->setToolTip(canRemove ? QStringLiteral("Merge this segment into its neighbor")
                                   : QStringLiteral("Need at least 2 segments"));
    m_warning->setFullText(warning.value_or(QString()));
    m_warning->setVisible(warning.has_value());
}

QString SplitSegmentRow::durationText() const
{
    return m_duration->fullText();
}

QString SplitSegmentRow::warningText() const
{
    // isHidden() reflects the explicit hide or show, so the warning can be read even before the
    // sheet itself is on screen.
    return m_warning->isHidden() ? QString() : m_warning->fullText();
}

void SplitSegmentRow::minutesTextChanged(const QString &text)
{
    // Empty, unreadable or negative text emits nothing, and the segment keeps its length while the
    // user goes on typing.
    const std::optional<qint64> minutes = readWholeNumber(text);
    if (minutes && *minutes >= 0)
        Q_EMIT minutesEdited(m_index, *minutes);
}
