#include "sessions/SessionInspectSheet.h"

#include "data/DurationText.h"
#include "engine/AppBadge.h"
#include "kit/BrandLabel.h"
#include "kit/RoundedBox.h"
#include "kit/SheetButton.h"
#include "sessions/SessionSheetTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
class AppBadgeView : public QWidget
{
public:
    AppBadgeView(const AppBadge::Style &style, QWidget *parent) : QWidget(parent), m_style(style)
    {
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(shape, m_style.color);
        p.setPen(Qt::white);
        p.setFont(BrandFont::system(10, QFont::DemiBold));
        p.drawText(rect(), Qt::AlignCenter, m_style.code);
    }

private:
    AppBadge::Style m_style;
};

// One span on its rounded panel.
class SpanLine : public RoundedBox
{
public:
    SpanLine(const SessionSpans::Span &span, const QString &sessionName, QWidget *parent)
        : RoundedBox(8, BrandColor::panel2(), std::nullopt, parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(10);
        if (const std::optional<AppBadge::Style> style = AppBadge::style(span.app))
            row->addWidget(new AppBadgeView(*style, this), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        add(texts, SessionSpans::displayName(span), BrandFont::bodyBold(), BrandColor::text());
        if (SessionSpans::showsProjectLine(span, sessionName))
            add(texts, *span.project, BrandFont::small(), BrandColor::muted());
        const QString times = SessionSheetTexts::spanTimes(span);
        if (!times.isEmpty()) // no start, no line
            add(texts, times, BrandFont::small(), BrandColor::hint());
        row->addLayout(texts, 1);
        auto *duration = new BrandLabel(formatHM(span.duration), BrandFont::bodyBold(), BrandColor::text(), this);
        m_texts << duration->fullText();
        row->addWidget(duration, 0, Qt::AlignTop);
        setAccessibleName(m_texts.join(QStringLiteral(", ")));
    }

    QStringList texts() const { return m_texts; }

private:
    void add(QVBoxLayout *column, const QString &text, const QFont &font, const AdaptiveColor &color)
    {
        auto *label = new BrandLabel(text, font, color, this);
        label->setOneLine(true);
        column->addWidget(label);
        m_texts << text;
    }

    QStringList m_texts;
};
}

SessionInspectSheet::SessionInspectSheet(const Input &input, QWidget *parent)
    : SheetFrame(Look{kSize, QStringLiteral("info.circle.fill"), input.sessionName, QString(), QString(),
                      QStringLiteral("Done"), 8, false},
                 parent)
    , m_sessionName(input.sessionName)
    , m_spans(SessionSpans::build(SessionsFile::load(), input.sessionName))
{
    setSubtitle(SessionSheetTexts::inspectDates(m_spans));
    if (m_spans.isEmpty()) {
        body()->addWidget(new BrandLabel(SessionSheetTexts::inspectEmpty(), BrandFont::caption(), BrandColor::muted(), this));
    } else {
        for (const SessionSpans::Span &span : m_spans) {
            auto *line = new SpanLine(span, m_sessionName, this);
            body()->addWidget(line);
            m_lines.append(line);
        }
    }
    m_count = new BrandLabel(SessionSheetTexts::spanCount(m_spans.size()), BrandFont::caption(), BrandColor::muted(), this);
    footer()->insertWidget(0, m_count);
    m_total = new BrandLabel(SessionSheetTexts::inspectTotal(SessionSpans::totalSeconds(m_spans)),
                             BrandFont::bodyBold(), BrandColor::text(), this);
    const int actionAt = footer()->indexOf(actionButton());
    footer()->insertWidget(actionAt, m_total);
    footer()->insertSpacing(actionAt + 1, 8);
}

QString SessionInspectSheet::countText() const
{
    return m_count->fullText();
}

QString SessionInspectSheet::totalText() const
{
    return m_total->fullText();
}

QList<QStringList> SessionInspectSheet::lineTexts() const
{
    QList<QStringList> texts;
    for (QWidget *line : m_lines)
        texts << static_cast<SpanLine *>(line)->texts();
    return texts;
}

void SessionInspectSheet::act()
{
    accept();
}
