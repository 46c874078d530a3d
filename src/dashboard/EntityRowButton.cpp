/*
 * Keeps the row's text and accessible name in step with its entity, whether set at construction or
 * replaced later.
 */
#include "dashboard/EntityRowButton.h"

#include "data/DurationText.h"

EntityRowButton::EntityRowButton(const TimeEntity &entity, qint64 largest, QWidget *parent)
    : QAbstractButton(parent), m_entity(entity), m_largest(largest)
{
    name();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EntityRowButton::setEntity(const TimeEntity &entity, qint64 largest)
{
    // `largest` counts too: another entity's growth changes this row's proportion though its own
    // time stands still.
    if (entity == m_entity && largest == m_largest)
        return;
    m_entity = entity;
    m_largest = largest;
    name();
    update();
}

void EntityRowButton::name()
{
    setText(m_entity.name);
    setAccessibleName(m_entity.name + QStringLiteral(", ") + formatHM(m_entity.seconds));
}
