#pragma once

class CardList;
class QWidget;

// Tab follows the board as it is read: after the timeline's toggle come the stops of
// the open timeline under it, then the columns: in the wide layout the projects on the
// left and then the inbox on the right, in the narrow one the inbox above the projects.
// Cards are made a few per turn and the timeline strip on each opening; they would
// otherwise join the chain at its end, each in the order it was made.
namespace BoardTabOrder {

struct Above
{
    QWidget *toggle;   // the last stop above the columns
    QWidget *timeline; // the slot under it, whose stops follow it
};

void arrange(Above above, const CardList &cards, QWidget *inbox, bool narrow);

}
