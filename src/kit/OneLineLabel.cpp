#include "kit/OneLineLabel.h"

#include "kit/PlainText.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr qreal kShrinkStep = 0.5;

bool isBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}
} // namespace

OneLineLabel::OneLineLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent)
    : QWidget(parent), m_ink(ink)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

QString OneLineLabel::flattened(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            line.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        line.append(u' ');
    }
    return line;
}

void OneLineLabel::setText(const QString &text)
{
    if (text == m_text && !m_line.isNull())
        return;
    m_text = text;
    m_line = flattened(text);
    if (m_line.isNull())
        m_line = QLatin1String("");
    setAccessibleName(m_line);
    updateGeometry();
    fit();
}

void OneLineLabel::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void OneLineLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void OneLineLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elide = mode;
    fit();
}

void OneLineLabel::setShrinkToFit(qreal minimumPointSize)
{
    m_minimumPointSize = minimumPointSize;
    updateGeometry();
    fit();
}

void OneLineLabel::fit()
{
    // Worked out when the text or the width changes, never while painting.
    const int room = contentsRect().width();
    m_shownFont = font();
    if (m_minimumPointSize > 0 && m_shownFont.pointSizeF() > 0) {
        while (QFontMetrics(m_shownFont).horizontalAdvance(m_line) > room
               && m_shownFont.pointSizeF() - kShrinkStep >= m_minimumPointSize)
            m_shownFont.setPointSizeF(m_shownFont.pointSizeF() - kShrinkStep);
    }
    const QFontMetrics fm(m_shownFont);
    m_cut = fm.horizontalAdvance(m_line) > room;
    m_shown = m_cut ? fm.elidedText(m_line, m_elide, room) : m_line;
    setToolTip(m_cut ? PlainText::forAutoText(m_text) : QString());
    update();
}

QSize OneLineLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return {fm.horizontalAdvance(m_line) + 1 + m.left() + m.right(), fm.height() + m.top() + m.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    const int least = m_elide == Qt::ElideNone ? sizeHint().width()
                                               : std::min(sizeHint().width(), fm.horizontalAdvance(QStringLiteral("Wm…")));
    return {least, fm.height() + m.top() + m.bottom()};
}

void OneLineLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

void OneLineLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        fit();
    }
}

void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(m_shownFont);
    p.setPen(m_ink.in(this));
    p.drawText(contentsRect(), int(m_alignment) | Qt::TextSingleLine, m_shown);
}
