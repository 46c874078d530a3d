/*
 * Shows a year's income chart with a year picker, a comparison switch and a legend that follow the
 * finance model. Data goes round in one direction: the controls write the year or the comparison
 * to the model, and render() reads the model back into the widgets. This class does not listen to
 * the model itself, so its owner has to call render() after a change. Signals are blocked while
 * render() sets the controls, which keeps its own updates from looking like user input.
 */
#include "insights/IncomeChartCard.h"

#include "insights/FinanceTexts.h"
#include "kit/ComboBoxAccessible.h"
#include "insights/IncomeChartWidget.h"
#include "kit/BrandLabel.h"
#include "kit/ToggleSwitch.h"
#include "models/FinanceTabData.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A legend mark: a 9-point dot, or the previous year's short blue bar.
class LegendMark : public QWidget
{
public:
    LegendMark(QColor color, bool bar, QWidget *parent) : QWidget(parent), m_color(color), m_bar(bar)
    {
        // The size must match the shapes drawn in paintEvent(): a bar 14 wide or a dot 9 across.
        setFixedSize(bar ? 14 : 9, 9);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // The bar is 2 high and starts at 3.5, which centres it in the height of 9.
        if (m_bar)
            p.drawRoundedRect(QRectF(0, 3.5, 14, 2), 1, 1);
        else
            p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
    bool m_bar;
};

// Joins a mark and a label in one widget. The label is moved over to the entry, so hiding the
// entry hides both, as render() does for the previous year.
QWidget *legendEntry(const QColor &color, bool bar, BrandLabel *label, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new LegendMark(color, bar, entry));
    label->setParent(entry);
    row->addWidget(label);
    return entry;
}

BrandLabel *legendText(const QString &text, QWidget *parent)
{
    return new BrandLabel(text, BrandFont::caption(), BrandColor::muted(), parent);
}

} // namespace

// Keeps a reference to the model, which must outlive the card. The controls and the chart are all
// created before the first render(), which uses every one of them.
IncomeChartCard::IncomeChartCard(FinanceTabData &model, QWidget *parent) : CardFrame(16, 0.5, parent), m_data(model)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new BrandLabel(FinanceTexts::chartTitle(), BrandFont::h1(), BrandColor::text(), this));
    titles->addWidget(new BrandLabel(FinanceTexts::chartSubtitle(), BrandFont::caption(), BrandColor::muted(), this));
    header->addLayout(titles);
    header->addStretch(1);

    // The switch and its label share a container so that render() can hide the pair in one call.
    m_compareRow = new QWidget(this);
    auto *compare = new QHBoxLayout(m_compareRow);
    compare->setContentsMargins(0, 0, 0, 0);
    compare->setSpacing(6);
    m_compare = new ToggleSwitch(QStringLiteral("Compare with the previous year"), m_compareRow);
    m_compareLabel = new BrandLabel(QString(), BrandFont::caption(), BrandColor::text(), m_compareRow);
    compare->addWidget(m_compare);
    compare->addWidget(m_compareLabel);
    header->addWidget(m_compareRow, 0, Qt::AlignVCenter);
    header->addSpacing(12);
    m_years = new QComboBox(this);
    ComboBoxAccessible::follow(m_years);
    m_years->setAccessibleName(QStringLiteral("Year"));
    m_years->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    header->addWidget(m_years, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_chart = new IncomeChartWidget(this);
    column->addWidget(m_chart);

    auto *legend = new QHBoxLayout;
    legend->setSpacing(18);
    QColor pale = BrandColor::amber();
    // The same share of amber that IncomeChartWidget uses for unpaid bars; change both together or
    // the legend no longer matches the chart.
    pale.setAlphaF(0.32);
    legend->addWidget(legendEntry(BrandColor::amber(), false, legendText(QStringLiteral("Paid"), this), this));
    legend->addWidget(legendEntry(pale, false, legendText(QStringLiteral("Outstanding"), this), this));
    m_previousLabel = legendText(QString(), this);
    // Kept as a field because this entry comes and goes with the comparison, while the other two
    // stay.
    m_previousEntry = legendEntry(BrandColor::blue(), true, m_previousLabel, this);
    legend->addWidget(m_previousEntry);
    legend->addStretch(1);
    column->addLayout(legend);

    connect(m_compare, &ToggleSwitch::clicked, this, [this](bool on) { m_data.setCompare(on); });
    // activated comes from a user's choice and not from setCurrentIndex(). The index is looked up
    // in m_shownYears, which render() keeps in the same order as the picker's items.
    connect(m_years, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_shownYears.size())
            m_data.setSelectedYear(m_shownYears.at(index));
    });
    render();
}

void IncomeChartCard::render()
{
    const FinanceSnapshot &snap = m_data.snapshot();
    const int year = m_data.selectedYear();
    // The list is rebuilt only when the years differ, so an ordinary refresh leaves the picker's
    // items alone.
    if (snap.availableYears != m_shownYears) {
        // Clearing and filling move the current index, which would otherwise be signalled at each
        // step.
        const QSignalBlocker block(m_years);
        m_years->clear();
        for (int y : snap.availableYears)
            m_years->addItem(FinanceTexts::yearLabel(y), y);
        m_shownYears = snap.availableYears;
    }
    {
        const QSignalBlocker block(m_years);
        // indexOf() gives -1 for a year that is not listed, and the picker then shows no
        // selection.
        m_years->setCurrentIndex(int(m_shownYears.indexOf(year)));
    }
    m_compareRow->setVisible(m_data.hasPrevYear());
    m_compareLabel->setFullText(FinanceTexts::compareLabel(year));
    {
        // Keeps the switch quiet while it takes over the model's state.
        const QSignalBlocker block(m_compare);
        m_compare->setChecked(m_data.compare());
    }
    m_previousLabel->setFullText(FinanceTexts::yearLabel(year - 1));
    m_previousEntry->setVisible(m_data.compare());
    // Without the comparison the chart gets no previous list at all, which is how it knows to
    // leave the line out.
    m_chart->setMonths(snap.months(year),
                       m_data.compare() ? std::optional(snap.months(year - 1)) : std::nullopt);
}

// Asks about visibility relative to the card, so the answer holds even while the card itself is
// not on screen.
bool IncomeChartCard::compareShown() const { return m_compareRow->isVisibleTo(this); }
QString IncomeChartCard::compareText() const { return m_compareLabel->fullText(); }

QStringList IncomeChartCard::legendTexts() const
{
    // These two repeat the texts given to the legend in the constructor and must be changed along
    // with them.
    QStringList texts{QStringLiteral("Paid"), QStringLiteral("Outstanding")};
    if (m_previousEntry->isVisibleTo(this))
        texts << m_previousLabel->fullText();
    return texts;
}
