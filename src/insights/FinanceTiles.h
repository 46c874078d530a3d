#pragma once

#include "insights/FinanceTexts.h"
#include "kit/CardFrame.h"

class BrandLabel;
class OneLineLabel;
class QVBoxLayout;

// A headline figure of the Finance tab: title, big value, one-line caption.
class KpiTile : public CardFrame
{
    Q_OBJECT
public:
    explicit KpiTile(QWidget *parent = nullptr);
    void setTexts(const FinanceTexts::Kpi &kpi);
    QStringList texts() const; // title, value, caption as shown

private:
    BrandLabel *m_title;
    OneLineLabel *m_value;
    OneLineLabel *m_caption;
};

// A total with the rows it splits into, each behind a coloured dot.
class BreakdownTile : public CardFrame
{
    Q_OBJECT
public:
    explicit BreakdownTile(QWidget *parent = nullptr);
    void setTexts(const FinanceTexts::Breakdown &breakdown);
    QStringList texts() const; // label, primary, each row's label and value, footnote

private:
    BrandLabel *m_label;
    BrandLabel *m_primary;
    QVBoxLayout *m_rows;
    BrandLabel *m_footnote;
    FinanceTexts::Breakdown m_shown;
};
