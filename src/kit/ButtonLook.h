#pragma once

class QPainter;
class QStyleOption;
class QWidget;

// A stock push button (a dialog's button box, a prompt's buttons) in the look of
// the kit's plain sheet button: a rounded panel with a hairline edge, darker while
// pressed or under the pointer, and the blue ring only for keyboard focus.
namespace ButtonLook {

void panel(QPainter &painter, const QStyleOption &option, const QWidget *widget);

} // namespace ButtonLook
