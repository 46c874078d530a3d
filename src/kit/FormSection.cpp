/*
 * Stacks an optional title, a painted card and any footer in an outer column, while the rows live
 * in a second layout inside the card. The labelled and trailing variants build a wrapper row and
 * hand it to addRow, which makes it a child of the card. The card keeps no row list: when
 * painting, it walks its own children and places hairlines from their current geometry, so hidden
 * rows drop out without bookkeeping.
 */
#include "kit/FormSection.h"

#include "kit/BrandText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr qreal kRadius = 8;
constexpr int kRowPadding = 10;

class FormCard : public QWidget
{
public:
    explicit FormCard(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(BrandColor::border().in(this), 1));
        painter.setBrush(BrandColor::panel().in(this));
        // Half a pixel inwards centres the 1 px pen on the edge pixels, so the border is sharp and
        // not cut off at the widget's rim.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        // A hairline between each visible row and the next visible one.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(BrandColor::border().in(this), 1));
        const QWidget *previous = nullptr;
        // Children come in the order they were added, which matches the layout because addRow
        // appends to both. Raising or lowering a row would change this order and misplace the
        // lines.
        for (QObject *child : children()) {
            auto *row = qobject_cast<QWidget *>(child);
            // The card's layout is also a child and fails the cast. isHidden asks about the row
            // itself, not whether its ancestors are on screen.
            if (!row || row->isHidden())
                continue;
            if (previous) {
                // The middle of the gap: a row at y 4 and 36 high has its bottom at 39, the next
                // starts at 41, and (39 + 41 + 1) / 2 gives 40, the free pixel between them.
                const int y = (previous->geometry().bottom() + row->geometry().top() + 1) / 2;
                painter.drawLine(kRowPadding + 2, y, width() - kRowPadding - 2, y);
            }
            previous = row;
        }
    }
};

}

FormSection::FormSection(const QString &header, QWidget *parent)
    : QWidget(parent)
    , m_card(new FormCard(this))
    , m_rows(new QVBoxLayout(m_card))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    if (!header.isEmpty()) {
        auto *title = new BrandText(header, BrandFont::bodyBold(), BrandColor::muted(), this);
        title->setContentsMargins(4, 0, 4, 0);
        m_column->addWidget(title);
    }
    m_rows->setContentsMargins(kRowPadding + 2, 4, kRowPadding + 2, 4);
    // This one pixel between rows is where the card draws its hairline; with no gap the line would
    // fall on a row.
    m_rows->setSpacing(1);
    m_column->addWidget(m_card);
}

QWidget *FormSection::addRow(QWidget *row)
{
    row->setParent(m_card);
    // Replaces any margins the row widget had with 6 px above and below; the side insets come from
    // the card's layout.
    row->setContentsMargins(0, kRowPadding - 4, 0, kRowPadding - 4);
    m_rows->addWidget(row);
    return row;
}

QWidget *FormSection::addLabeledRow(const QString &label, QWidget *field, Qt::Alignment labelAlignment)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto *text = new BrandText(label, BrandFont::body(), BrandColor::text(), row);
    text->setWordWrap(false);
    text->setBuddy(field);
    line->addWidget(text, 0, labelAlignment);
    line->addStretch(1);
    line->addWidget(field, 0, Qt::AlignVCenter);
    // A name the caller has already set on the field is kept; otherwise the label's text is what a
    // screen reader reads.
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(label);
    return addRow(row);
}

QWidget *FormSection::addTrailingRow(QWidget *content)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(content);
    return addRow(row);
}

BrandText *FormSection::setFooter(const QString &text)
{
    auto *footer = new BrandText(text, BrandFont::small(), BrandColor::muted(), this);
    footer->setContentsMargins(4, 0, 4, 0);
    m_column->addWidget(footer);
    return footer;
}
