#pragma once

#include "engine/TimeResults.h"

#include <QAbstractButton>

// A row that stands for one time entity: clickable as a whole, a Tab stop, named by
// the entity and its time, and drawn against the list's largest entity. New figures
// are shown in place, so the row keeps the keyboard when the tracker writes.
class EntityRowButton : public QAbstractButton
{
    Q_OBJECT
public:
    EntityRowButton(const TimeEntity &entity, qint64 largest, QWidget *parent = nullptr);

    const TimeEntity &entity() const { return m_entity; }
    qint64 largest() const { return m_largest; }
    // Repaints only when what the row shows changed.
    void setEntity(const TimeEntity &entity, qint64 largest);

private:
    void name();

    TimeEntity m_entity;
    qint64 m_largest;
};
