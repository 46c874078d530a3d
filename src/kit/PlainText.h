#pragma once

#include <QString>

class QMessageBox;

// Names, paths and messages from outside are shown as typed. Qt guesses a format for
// tooltips and message-box texts and would render anything that looks like markup,
// so such texts pass through here on their way to the screen.
namespace PlainText {

// A text that reads the same in a widget that guesses plain or rich text.
QString forAutoText(const QString &text);

// Both texts of a message box shown as plain text; the informative one otherwise
// keeps guessing even when the box is told its format. Call it once the texts are set.
void keep(QMessageBox *box);

}
