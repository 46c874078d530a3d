#include "insights/FinanceView.h"

#include "insights/FinanceTexts.h"
#include "insights/FinanceTiles.h"
#include "insights/IncomeChartCard.h"
#include "kit/FiguresGate.h"
#include "kit/BrandLabel.h"
#include "kit/DataChangeFollower.h"
#include "kit/FailureLine.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollingColumn.h"
#include "kit/SymbolGlyph.h"
#include "models/FinanceTabData.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FinanceView::FinanceView(FinanceTabData &data, DataChangeBus &changes, QWidget *parent) : QWidget(parent), m_data(data)
{
    m_gate = new FiguresGate(this);
    QVBoxLayout *column = installScrollingColumn(m_gate->body(), 22);
    QWidget *content = column->parentWidget();
    column->addWidget(new ScreenHeader(FinanceTexts::title(), FinanceTexts::subtitle(), content));
    // Above the figures, which stay as they are: "$0" invoiced must not pass for the
    // truth while the ledger can't be read.
    m_notice = new FailureLine(content);
    column->addWidget(m_notice);

    // Side by side in the column, one of them hidden: a hidden widget takes no room
    // there, where a stack of both asks the height of its tallest for any width, and
    // the empty face then scrolled.
    m_emptyFace = buildEmptyState();
    column->addWidget(m_emptyFace);
    m_dataFace = buildDataView();
    column->addWidget(m_dataFace);
    column->addStretch(1);

    connect(&m_data, &FinanceTabData::changed, this, &FinanceView::render);
    render();
    m_follower = new DataChangeFollower(changes, this, [this] { m_data.refresh(); });
}

QWidget *FinanceView::buildDataView()
{
    auto *view = new QWidget(this);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    auto *kpis = new QHBoxLayout;
    kpis->setSpacing(14);
    for (int i = 0; i < 4; ++i) {
        m_kpis.append(new KpiTile(view));
        kpis->addWidget(m_kpis.constLast(), 1);
    }
    column->addLayout(kpis);
    m_chart = new IncomeChartCard(m_data, view);
    column->addWidget(m_chart);
    auto *strip = new QHBoxLayout;
    strip->setSpacing(14);
    for (int i = 0; i < 2; ++i) {
        m_breakdowns.append(new BreakdownTile(view));
        strip->addWidget(m_breakdowns.constLast(), 1);
    }
    column->addLayout(strip);
    return view;
}

QWidget *FinanceView::buildEmptyState()
{
    auto *view = new QWidget(this);
    view->setMinimumHeight(280);
    auto *column = new QVBoxLayout(view);
    column->setSpacing(12);
    column->addStretch(1);
    column->addWidget(new SymbolGlyph(QStringLiteral("chart.line.uptrend.xyaxis"), 34, BrandColor::hint(), view), 0,
                      Qt::AlignHCenter);
    m_emptyTexts = {FinanceTexts::emptyHeading(), FinanceTexts::emptyText()};
    column->addWidget(new BrandLabel(m_emptyTexts.at(0), BrandFont::h1(), BrandColor::text(), view), 0,
                      Qt::AlignHCenter);
    auto *text = new BrandLabel(m_emptyTexts.at(1), BrandFont::body(), BrandColor::muted(), view);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A fixed width in a row of its own: an aligned item would get one line's height.
    text->setFixedWidth(420);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(text);
    centred->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);
    return view;
}

void FinanceView::render()
{
    const FinanceSnapshot &snap = m_data.snapshot();
    m_emptyFace->setVisible(!m_data.hasData());
    m_dataFace->setVisible(m_data.hasData());
    const QList<FinanceTexts::Kpi> kpis = FinanceTexts::kpis(snap);
    for (qsizetype i = 0; i < m_kpis.size(); ++i)
        m_kpis.at(i)->setTexts(kpis.at(i));
    const QList<FinanceTexts::Breakdown> breakdowns = FinanceTexts::breakdowns(snap);
    for (qsizetype i = 0; i < m_breakdowns.size(); ++i)
        m_breakdowns.at(i)->setTexts(breakdowns.at(i));
    m_chart->render();
    m_notice->follow(m_data.ledgerUnusable() ? FinanceTexts::ledgerUnusable() : QString());
    // Filled before it shows: the first layout of the screen is then its last.
    m_gate->setReady(m_data.ready());
}

bool FinanceView::showsData() const { return !m_dataFace->isHidden(); }
QString FinanceView::notice() const { return m_notice->message(); }
QStringList FinanceView::emptyTexts() const { return showsData() ? QStringList() : m_emptyTexts; }
