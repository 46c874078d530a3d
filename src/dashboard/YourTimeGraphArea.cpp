/*
 * Places the current view and the companion card, and animates the card in and out. Changes of
 * view, size or card visibility go through relayout, which puts both at their final places at
 * once; setCardShown then starts the animation on top of that. cardTarget is the one source for
 * the card's place, shared by the layout and the animation. The area does not delete its views, so
 * a caller has to show another view before deleting the current one.
 */
#include "dashboard/YourTimeGraphArea.h"

#include "dashboard/CompanionCard.h"
#include "dashboard/DashboardMotion.h"
#include "dashboard/YourTimeTexts.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSequentialAnimationGroup>

using namespace YourTimeTexts;

namespace {
constexpr int kGap16 = 16;
constexpr int kGap14 = 14;
constexpr int kDurationMs = 240;
constexpr int kOrbDelayMs = 80;
constexpr int kSlide = 10;
}

YourTimeGraphArea::YourTimeGraphArea(CompanionCard *card, QWidget *parent) : QWidget(parent), m_card(card)
{
    setMinimumHeight(400);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_card->setParent(this);
    m_card->hide();
    // The card owns the effect, so the two are destroyed together.
    m_fade = new QGraphicsOpacityEffect(m_card);
    m_fade->setOpacity(1.0);
    m_fade->setEnabled(false); // only while fading, so the card draws directly otherwise
    m_card->setGraphicsEffect(m_fade);
}

void YourTimeGraphArea::show(QWidget *view, Layout layout)
{
    if (view != m_view) {
        if (m_view)
            m_view->hide();
        m_view = view;
        m_view->setParent(this);
    }
    m_layout = layout;
    // The view gets its geometry before it is shown, so it does not appear at its old size.
    relayout();
    m_view->show();
    // A view that has just been given this parent lies above its siblings and would cover the
    // card.
    m_card->raise();
}

QRect YourTimeGraphArea::cardTarget() const
{
    const int w = width();
    const int h = height();
    // In an area of 800 by 400 the card is at x 500, 300 wide and full height. At 500 by 400 it is
    // a band along the bottom from y 210, 190 high.
    if (m_layout == Layout::orbs)
        return m_wide ? QRect(w - kCardWidth, 0, kCardWidth, h) : QRect(0, h - kOrbCardHeight, w, kOrbCardHeight);
    if (m_wide)
        return QRect(w - kCardWidth, 0, kCardWidth, h);
    // A short card takes only its natural height, leaving the rest to the graph.
    const int cardH = std::min(kGraphCardHeight, m_card->naturalHeight());
    return QRect(0, h - cardH, w, cardH);
}

void YourTimeGraphArea::relayout()
{
    const bool wide = graphWide(width());
    // m_wide starts as true, so the first layout of a narrow area also sends the signal. It goes
    // out before the view is placed.
    if (wide != m_wide) {
        m_wide = wide;
        Q_EMIT wideChanged(wide);
    }
    if (!m_view)
        return;
    QRect viewRect = rect();
    if (m_layout == Layout::graph && m_cardShown) {
        const QRect card = cardTarget();
        // QRect's right edge is the last column inside it, hence the extra 1: with the card at x
        // 500 the view ends at 483, and columns 484 to 499 form the 16 px gap.
        if (m_wide)
            viewRect.setRight(card.left() - kGap16 - 1);
        else
            viewRect.setBottom(card.top() - kGap14 - 1);
    }
    m_view->setGeometry(viewRect);
    // A new size or view puts the card straight in place. It belongs to graphs and
    // orbs only; over the empty note it waits.
    if (m_animation)
        m_animation->stop();
    // An animation stopped early does not send finished, so its clean-up, the effect and the
    // card's visibility, is done here.
    m_fade->setEnabled(false);
    m_card->setGeometry(cardTarget());
    m_card->setVisible(m_cardShown && m_layout != Layout::empty);
}

void YourTimeGraphArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void YourTimeGraphArea::setCardShown(bool shown)
{
    if (shown == m_cardShown)
        return;
    m_cardShown = shown;
    // The view takes its final size at once in both directions. When the card goes, relayout hides
    // it and widens the graph, and animateCard shows it again to fade out on top.
    relayout();
    if (m_layout != Layout::empty)
        animateCard(shown);
}

QPoint YourTimeGraphArea::slideOffset() const
{
    if (m_layout == Layout::orbs)
        return m_wide ? QPoint(kSlide, 0) : QPoint(0, kSlide);
    return m_wide ? QPoint(kSlide, 0) : QPoint(0, 0); // below a graph it only fades
}

void YourTimeGraphArea::animateCard(bool in)
{
    if (m_animation)
        m_animation->stop();
    const QRect target = cardTarget();
    // The outer end of the slide: a wide card with its target at x 500 comes in from 510 and
    // leaves toward 510.
    const QPoint away = target.topLeft() + slideOffset();
    m_card->setGeometry(target);
    m_card->move(in ? away : target.topLeft());
    // The starting opacity and place are set by hand because over the orbs the animation first
    // waits 80 ms, during which the card would otherwise stand there in full.
    m_fade->setOpacity(in ? 0.0 : 1.0);
    m_fade->setEnabled(true);
    m_card->show();
    m_card->raise();

    auto *slide = new QPropertyAnimation(m_card, "pos");
    slide->setStartValue(in ? away : target.topLeft());
    slide->setEndValue(in ? target.topLeft() : away);
    auto *fade = new QPropertyAnimation(m_fade, "opacity");
    fade->setStartValue(in ? 0.0 : 1.0);
    fade->setEndValue(in ? 1.0 : 0.0);
    for (QPropertyAnimation *a : {slide, fade}) {
        a->setDuration(kDurationMs);
        a->setEasingCurve(DashboardMotion::easeOut());
    }
    auto *both = new QParallelAnimationGroup;
    both->addAnimation(slide);
    both->addAnimation(fade);
    QAbstractAnimation *run = both;
    if (m_layout == Layout::orbs) {
        // Adding the parallel group hands it to the sequence, so either way the outermost
        // animation belongs to this widget and takes its parts with it.
        auto *delayed = new QSequentialAnimationGroup(this);
        delayed->addPause(kOrbDelayMs);
        delayed->addAnimation(both);
        run = delayed;
    } else {
        both->setParent(this);
    }
    connect(run, &QAbstractAnimation::finished, this, [this, in] {
        m_fade->setEnabled(false);
        if (!in)
            m_card->hide();
    });
    // The animation deletes itself when it stops; the guarded pointer then turns null, so later
    // checks do not reach a deleted object.
    m_animation = run;
    run->start(QAbstractAnimation::DeleteWhenStopped);
}
