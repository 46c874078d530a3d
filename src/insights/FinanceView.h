#pragma once

#include <QWidget>

class FailureLine;
class FiguresGate;
class BreakdownTile;
class DataChangeBus;
class DataChangeFollower;
class FinanceTabData;
class IncomeChartCard;
class KpiTile;

// The Finance tab: income figures from the invoice ledger and the session log.
// It draws from its model, which it refreshes each time it is shown and on every
// data change while on display; it is built anew whenever its tab is chosen.
class FinanceView : public QWidget
{
    Q_OBJECT
public:
    FinanceView(FinanceTabData &data, DataChangeBus &changes, QWidget *parent = nullptr);

    FinanceTabData &data() const { return m_data; }

    // For tests and screenshots.
    bool showsData() const;
    QList<KpiTile *> kpiTiles() const { return m_kpis; }
    QList<BreakdownTile *> breakdownTiles() const { return m_breakdowns; }
    IncomeChartCard *chartCard() const { return m_chart; }
    QStringList emptyTexts() const;
    // The notice above the figures, empty while hidden.
    QString notice() const;

private:
    QWidget *buildDataView();
    QWidget *buildEmptyState();
    void render();

    FinanceTabData &m_data;
    DataChangeFollower *m_follower;
    FiguresGate *m_gate;
    FailureLine *m_notice = nullptr;
    QWidget *m_emptyFace = nullptr;
    QWidget *m_dataFace = nullptr;
    QList<KpiTile *> m_kpis;
    QList<BreakdownTile *> m_breakdowns;
    IncomeChartCard *m_chart = nullptr;
    QStringList m_emptyTexts;
};
