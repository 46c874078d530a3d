#pragma once

class QPainter;
class QStyleOption;
class QWidget;

// A check box's box: a small rounded square with a hairline edge, filled with the
// brand's amber and a dark tick when on, as the kit's switches are, and the focus
// ring when the keyboard brought the focus there.
namespace CheckBoxLook {

void indicator(QPainter &painter, const QStyleOption &option, const QWidget *widget);

} // namespace CheckBoxLook
