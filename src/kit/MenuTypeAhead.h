#pragma once

class QMenu;

// Letters typed in a long menu of names (projects, clients) move to the first item
// that starts with them; the same letter again moves on to the next such item.
// Return then picks it, as ever.
namespace MenuTypeAhead {

void attach(QMenu *menu);

}
