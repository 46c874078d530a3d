/*
 * Builds and paints a board column. The constructor creates the header and count line once; later
 * calls only change the number, swap the content widget or toggle the drop outline. The count sits
 * in one member, from which the badge and the count line are both filled. Background, accent strip
 * and outline are painted by the column itself, beneath its children.
 */
#include "projects/PipelineColumn.h"

#include "kit/SymbolIcon.h"
#include "kit/OneLineLabel.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The count badge: the number on a capsule of the accent at low opacity.
class CountBadge : public QLabel
{
public:
    CountBadge(const QColor &accent, QWidget *parent) : QLabel(parent), m_accent(accent)
    {
        QFont f = BrandFont::small();
        f.setWeight(QFont::Bold);
        setFont(f);
        setContentsMargins(6, 1, 6, 1);
        setTextFormat(Qt::PlainText);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, accent);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_accent;
        fill.setAlphaF(0.18);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // QLabel opens its own painter on this widget, and two may not be active at once. Running
        // the base class last puts the number on top of the capsule.
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_accent;
};

// Draws the symbol in the accent at 12 px.
class SymbolMark : public QWidget
{
public:
    SymbolMark(const QString &symbol, const QColor &tint, QWidget *parent)
        : QWidget(parent), m_symbol(symbol), m_tint(tint)
    {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SymbolIcon::paint(p, m_symbol, QRectF(1, 1, 12, 12), m_tint);
    }

private:
    QString m_symbol;
    QColor m_tint;
};

} // namespace

PipelineColumn::PipelineColumn(const QString &title, const QString &countLabel, const QColor &accent,
                               const QString &symbol, std::optional<Action> trailingAction, QWidget *parent)
    : QWidget(parent), m_accent(accent), m_countLabel(countLabel)
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    // The extra 2 at the top makes room for the accent strip; the bottom margin is 0 so content
    // can reach the column's lower edge.
    column->setContentsMargins(16, 16 + 2, 16, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    if (!symbol.isEmpty())
        header->addWidget(new SymbolMark(symbol, accent, this));
    header->addWidget(new OneLineLabel(title, BrandFont::h2(), Ink::of(BrandColor::text()), this));
    m_badge = new CountBadge(accent, this);
    header->addWidget(m_badge);
    header->addStretch(1);
    if (trailingAction) {
        auto *button = new TextButton(trailingAction->label, this);
        button->setSymbol(QStringLiteral("plus"));
        button->setInk(Ink::of(accent));
        // The callable is copied into the connection, so it outlives the parameter. A click calls
        // it without a check, so it must not be empty.
        connect(button, &QAbstractButton::clicked, this, trailingAction->perform);
        header->addWidget(button);
    }
    column->addLayout(header);

    m_countLine = new OneLineLabel(QString(), BrandFont::small(), Ink::of(BrandColor::muted()), this);
    column->addWidget(m_countLine);

    m_column = column;
    // Writes to the badge and the count line, so both must exist by now.
    setCount(0);
}

void PipelineColumn::setCount(qint64 count)
{
    m_count = count;
    m_badge->setText(QString::number(count));
    m_countLine->setText(countLine());
}

QString PipelineColumn::countLine() const
{
    return ProjectsTexts::countLine(m_count, m_countLabel);
}

void PipelineColumn::setContent(QWidget *content)
{
    // The old content is deleted once control is back in the event loop, so code running inside it
    // may replace it. The QPointer turns null if the content was destroyed elsewhere, which skips
    // this step.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    content->setParent(this);
    content->setAutoFillBackground(false); // the column draws the background
    m_column->addWidget(content, 1);
}

QWidget *PipelineColumn::content() const
{
    return m_content;
}

void PipelineColumn::setDropHighlight(bool on)
{
    if (on == m_dropHighlight)
        return;
    m_dropHighlight = on;
    update();
}

void PipelineColumn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 0.5 pen, so the outline is not cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath outline;
    outline.addRoundedRect(box, 12, 12);
    p.fillPath(outline, BrandColor::bg().in(this));
    p.save();
    // The clip rounds the strip's ends to the column's corners. It is lifted before the outline is
    // stroked, as it would cut off the outer half of that line.
    p.setClipPath(outline);
    p.fillRect(QRectF(0, 0, width(), 2), m_accent);
    p.restore();
    QColor stroke = m_accent;
    stroke.setAlphaF(0.35);
    p.setPen(QPen(stroke, 0.5));
    p.drawPath(outline);
    if (m_dropHighlight) {
        p.setPen(QPen(m_accent, 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    }
}
