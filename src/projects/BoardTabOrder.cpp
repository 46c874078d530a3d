/*
 * Links the board's Tab stops into reading order. One walk round the window's focus chain sorts
 * them into groups, and the groups are then joined into one list and chained pairwise, starting at
 * the toggle. Within a group the stops keep the order the walk met them in.
 */
#include "projects/BoardTabOrder.h"

#include "projects/CardList.h"

#include <QHash>
#include <QWidget>

namespace BoardTabOrder {

void arrange(Above above, const CardList &cards, QWidget *inbox, bool narrow)
{
    // With no toggle that takes focus there is nothing to chain the rest to, so the order is left
    // alone.
    QWidget *before = above.toggle;
    if (!before || before->focusPolicy() == Qt::NoFocus)
        return;
    // One pass over the window's chain sorts every stop below the toggle into its group.
    QList<QWidget *> timelineStops;
    QList<QWidget *> inboxStops;
    QHash<const QWidget *, QList<QWidget *>> cardStops; // by the card they are in
    QList<QWidget *> otherCardStops; // the empty state's
    QWidget *window = before->window();
    QWidget *w = window;
    do {
        if (w->focusPolicy() & Qt::TabFocus) {
            if (above.timeline->isAncestorOf(w)) {
                timelineStops << w;
            } else if (inbox->isAncestorOf(w)) {
                inboxStops << w;
            } else if (cards.isAncestorOf(w)) {
                // Climbs to the list's direct child that holds the stop; the ancestor test above
                // guarantees the climb ends.
                const QWidget *card = w;
                while (card->parentWidget() != &cards)
                    card = card->parentWidget();
                (card == cards.emptyState() ? otherCardStops : cardStops[card]) << w;
            }
        }
        w = w->nextInFocusChain();
    } while (w && w != window);

    QList<QWidget *> projectStops = otherCardStops;
    for (const QString &id : cards.cardOrder())
        projectStops << cardStops.value(cards.card(id));
    QList<QWidget *> order{before};
    order << timelineStops << (narrow ? inboxStops + projectStops : projectStops + inboxStops);
    // Front to back, because each call places its second widget right after its first.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

}
