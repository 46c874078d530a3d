#pragma once

#include <QAbstractAnimation>
#include <QPointer>
#include <QWidget>

class CompanionCard;
class QAbstractAnimation;
class QGraphicsOpacityEffect;

// The graph area of the "Your time" card, at least 400 px tall. It holds one view
// at a time (the empty note, a graph in a scroll area, or the orb field) and the
// companion card: beside a graph (300 px) or below it (at most 280 px) with the
// graph given the rest, or over the orbs at the top-right corner (300 px) or along
// the bottom (190 px). It is wide from 640 px of its own width. The card comes and
// goes with a fade and a 10 px slide (only a fade below a graph), 0.24 s ease-out,
// over the orbs after 0.08 s.
class YourTimeGraphArea : public QWidget
{
    Q_OBJECT
public:
    enum class Layout { empty, graph, orbs };

    YourTimeGraphArea(CompanionCard *card, QWidget *parent = nullptr);

    // `view` fills the area; with `Layout::graph` the card goes beside or below it.
    void show(QWidget *view, Layout layout);
    QWidget *current() const { return m_view; }
    Layout layoutKind() const { return m_layout; }
    void setCardShown(bool shown);
    bool cardShown() const { return m_cardShown; }
    bool wide() const { return m_wide; }
    QRect cardTarget() const;
    QAbstractAnimation *cardAnimation() const { return m_animation; }

    QSize sizeHint() const override { return {480, 400}; }
    QSize minimumSizeHint() const override { return {200, 400}; }

Q_SIGNALS:
    void wideChanged(bool wide);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void animateCard(bool in);
    QPoint slideOffset() const;

    CompanionCard *m_card;
    QGraphicsOpacityEffect *m_fade;
    QPointer<QAbstractAnimation> m_animation;
    QWidget *m_view = nullptr;
    Layout m_layout = Layout::empty;
    bool m_cardShown = false;
    bool m_wide = true;
};
