#pragma once

#include "data/Period.h"
#include "engine/TimeResults.h"
#include "kit/RoundedPanel.h"

class QScrollArea;
class QShortcut;
class BorderlessButton;
class BrandLabel;
class LinkButton;

// The detail panel of the selected entity: kind, time and share, the breakdown by
// app or project, the budget facts of a priced planned project, and a way to open
// that project on the board. It keeps no state: every figure comes from its inputs.
// Esc closes it while it is on screen.
class CompanionCard : public RoundedPanel
{
    Q_OBJECT
public:
    explicit CompanionCard(QWidget *parent = nullptr);

    void setInputs(const TimeEntity &entity, qint64 periodTotal, Period period);
    const TimeEntity &entity() const { return m_entity; }

    QString kindText() const;
    QString shareText() const;
    QStringList factTexts() const; // value, label, value, label
    LinkButton *inspectButton() const { return m_inspect; }
    QShortcut *escape() const { return m_escape; }
    // Header and content at their ideal heights, before any limit.
    int naturalHeight() const;

Q_SIGNALS:
    void inspectRequested(const PlannedProject &project);
    void closeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildBreakdown(QWidget *parent);
    QWidget *buildFacts(QWidget *parent);

    TimeEntity m_entity;
    qint64 m_periodTotal = 0;
    Period m_period = Period::all;
    BrandLabel *m_kind = nullptr;
    class Dot *m_dot = nullptr;
    QScrollArea *m_scroll = nullptr;
    BrandLabel *m_share = nullptr;
    QList<BrandLabel *> m_facts;
    LinkButton *m_inspect = nullptr;
    BorderlessButton *m_close = nullptr;
    QShortcut *m_escape = nullptr;
};
