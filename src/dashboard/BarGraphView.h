#pragma once

#include "dashboard/EntityRowButton.h"
#include "engine/TimeResults.h"

#include <QAbstractButton>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// One entity: its name and time on a line, and below it a bar against the largest
// entity, in the entity's colour or, for a project mixing apps, its bloom.
class BarGraphRow : public EntityRowButton
{
    Q_OBJECT
public:
    BarGraphRow(const TimeEntity &entity, qint64 largest, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return m_selected; }
    // Width of the filled bar for a bar area `available` px wide.
    static qreal fillWidth(qint64 seconds, qint64 largest, qreal available);
    qreal fillWidth() const { return fillWidth(entity().seconds, largest(), width()); }
    bool blooms() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// The bar graph of the "Your time" card: one row per entity in the given order.
// A click selects the row's entity, a second click on it clears the selection.
class BarGraphView : public QWidget
{
    Q_OBJECT
public:
    explicit BarGraphView(QWidget *parent = nullptr);

    void setEntities(const QList<TimeEntity> &entities);
    void setSelectedId(const std::optional<QString> &id);
    QList<BarGraphRow *> rows() const { return m_rowWidgets; }

Q_SIGNALS:
    void selectionRequested(const std::optional<QString> &id);

private:
    QVBoxLayout *m_rows;
    QList<BarGraphRow *> m_rowWidgets;
    std::optional<QList<TimeEntity>> m_shown;
    std::optional<QString> m_selected;
};
