#pragma once

#include <QAccessible>

class QWidget;

// Gives a painted control the role assistive technology should read it by, where
// Qt would guess from its base class: a segment of a picker is a radio button, a
// settings tab a page tab, a row of tabs a page tab list, a switch a check box
// with its state. A button keeps its press action and its checked state (which a
// tab reports as selected). Call it in the control's constructor, before anything
// asks for its accessible interface.
namespace AccessibleRole {

void set(QWidget *widget, QAccessible::Role role);

}
