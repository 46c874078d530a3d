/*
 * Shows one line of text whose size hint asks for the full width, while painting elides it to
 * whatever width the layout grants.
 */
#include "tray/MenuBarPanelText.h"

#include <QFontMetrics>
#include <QPainter>

MenuBarPanelText::MenuBarPanelText(const QString &text, const QFont &font,
                                   MenuBarPanelStyle::Role role, QWidget *parent)
    : QWidget(parent), m_text(text), m_font(font), m_role(role)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize MenuBarPanelText::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize MenuBarPanelText::minimumSizeHint() const
{
    const QFontMetrics metrics(m_font);
    // A text narrower than "M…" keeps its own hint as the minimum, so the minimum never exceeds
    // the hint.
    return {std::min(sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("M…"))), metrics.height()};
}

void MenuBarPanelText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(m_font);
    p.setPen(MenuBarPanelStyle::color(m_role, this));
    const QFontMetrics metrics(m_font);
    // Measured on every paint, so the cut follows a resize.
    const QString shown = metrics.horizontalAdvance(m_text) <= width()
        ? m_text : metrics.elidedText(m_text, Qt::ElideRight, width());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
