#include "app/ScreenPlaceholder.h"

#include <QPainter>

ScreenPlaceholder::ScreenPlaceholder(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().windowText().color());
    painter.drawText(rect().adjusted(28, 24, -28, -24), Qt::AlignLeft | Qt::AlignTop, m_title);
}
