#pragma once

#include <QStringList>

class QWidget;

// Checks of a drawn window that hold for every screen: each names what breaks the
// rule, so a failure says where to look.
namespace LookAudit {

// Shown word-wrapped labels, and painted texts whose height follows their width,
// lower than their text needs at their width.
QStringList cutLabels(const QWidget *root);
// Shown widgets that reach past the window they belong to, or sideways past the
// page of a scroller that does not scroll sideways: what a user cannot reach.
QStringList strayChildren(const QWidget *root);
// Scroll bars, shown or not, that would draw arrow buttons.
QStringList steppedScrollBars(const QWidget *root);

} // namespace LookAudit
