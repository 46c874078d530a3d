#pragma once

// What a screen reader reads of a list of rows (RowListView and the like): a list
// whose children are its rows, each named by the model's accessible text (or its
// display text). The current row
// reports focused only while the list holds the keyboard focus, so that a list
// left behind by Tab does not claim the focus the next control has. Qt's own list
// reads "focused" from the current row alone, whichever widget has the focus.
class QListView;

namespace RowListAccessible {

// Makes `view` read this way, whatever a reader asked it before; call it before
// the view is named.
void follow(QListView *view);

}
