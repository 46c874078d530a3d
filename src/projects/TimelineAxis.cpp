/*
 * Paints one label per exposed month, placing column i at i times the model's column width. The
 * widget takes its size from the model in setModel, and each paint then reads the labels and the
 * scale from it.
 */
#include "projects/TimelineAxis.h"

#include "models/TimelineModel.h"
#include "projects/TimelineTones.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

TimelineAxis::TimelineAxis(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The size is taken only here, so a model whose width changes has to be set again. Null is
// allowed: the size stays and nothing is drawn.
void TimelineAxis::setModel(const TimelineModel *model)
{
    m_model = model;
    if (m_model)
        setFixedSize(int(std::ceil(m_model->chartWidth())), int(m_model->layout().headerH));
    update();
}

void TimelineAxis::paintEvent(QPaintEvent *event)
{
    if (!m_model)
        return;
    QPainter painter(this);
    painter.setFont(BrandFont::small());
    const double colW = m_model->colW();
    const bool year = m_model->scale() == TimelineModel::Scale::year;
    const auto [first, last] = exposedColumns(event->rect(), colW, int(m_model->months().size()));
    const QColor hint = BrandColor::hint().in(this);
    for (int i = first; i <= last; ++i) {
        const QString label = m_model->axisLabel(i);
        if (year) {
            painter.setPen(i == m_model->currentMonthIndex() ? BrandColor::amber() : hint);
            painter.drawText(QRectF(i * colW, 0, colW, height()), Qt::AlignCenter, label);
        } else {
            // Each label starts just inside its column and may run into the next one.
            painter.setPen(hint);
            // With columns 40 wide, label 2 gets the box from 83 to 163.
            painter.drawText(QRectF(i * colW + 3, 0, colW * 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
}
