#pragma once

#include <QString>

// Names, paths and messages from outside are shown as typed. Qt guesses a format for
// tooltips and would render anything that looks like markup,
// so such texts pass through here on their way to the screen.
namespace PlainText {

// A text that reads the same in a widget that guesses plain or rich text.
QString forAutoText(const QString &text);

}
