#pragma once

class CardList;
class QWidget;

// Tab follows the board's columns as they are read: after `before` (the last stop
// above the columns), in the wide layout the projects on the left and then the inbox
// on the right, in the narrow one the inbox above the projects. Cards are made a few
// per turn and would otherwise join the chain at its end, each in the order it was
// made; here they follow the board's order.
namespace BoardTabOrder {

void arrange(QWidget *before, const CardList &cards, QWidget *inbox, bool narrow);

}
