#pragma once

// What a screen reader reads of a combo box: its name is what it is for (its
// accessible name, else the text of the label whose buddy it is) and its value is
// the choice shown. On Linux Qt names a combo box by its current choice, so that a
// reader moving by Tab hears "None" where it should hear "Client".
class QComboBox;

namespace ComboBoxAccessible {

// Makes `combo` read this way, whatever a reader asked it before; its constructor
// or its maker calls it.
void follow(QComboBox *combo);

}
