#pragma once

#include <QStringList>

class QWidget;

// What a screen reader is told has the focus in `window`: every shown object in its
// accessible tree that reports focused, each as "role name". More than one leaves
// the reader guessing where the keyboard is.
namespace FocusedObjects {

QStringList in(QWidget *window);

}
