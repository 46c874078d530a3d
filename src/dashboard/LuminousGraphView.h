#pragma once

#include "engine/TimeResults.h"

#include <QWidget>
#include <optional>

class BrandLabel;
class EmptyFieldNote;
class FlowRow;
class LuminousPlot;
class QAbstractButton;

// The luminous graph of the "Your time" card: the period's time as stacked glowing
// layers over its buckets, a legend that selects an entity, and a readout of the
// bucket last clicked. A click on a date only changes the readout.
class LuminousGraphView : public QWidget
{
    Q_OBJECT
public:
    explicit LuminousGraphView(QWidget *parent = nullptr);

    void setAggregate(const TimeAggregate &aggregate);
    void setSelectedId(const std::optional<QString> &id);
    void selectBucket(int bucket);

    QString titleText() const;
    QString readoutText() const;
    LuminousPlot *plot() const { return m_plot; }
    QList<QAbstractButton *> legendEntries() const { return m_entries; }
    bool showsEmptyNote() const;

Q_SIGNALS:
    void selectionRequested(const std::optional<QString> &id);

private:
    void rebuildLegend();

    TimeAggregate m_aggregate;
    std::optional<QString> m_selected;
    BrandLabel *m_title;
    EmptyFieldNote *m_empty;
    LuminousPlot *m_plot;
    QWidget *m_legend;
    FlowRow *m_legendRow;
    QList<QAbstractButton *> m_entries;
    BrandLabel *m_readout;
};
