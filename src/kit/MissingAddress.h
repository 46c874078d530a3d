#pragma once

#include <QString>

class QAction;
class QWidget;

// A link whose address this build was not given stays in its place, disabled, and
// says why in its tooltip and to assistive technology, in the same words everywhere.
namespace MissingAddress {

QString note();
void mark(QWidget *control);
void mark(QAction *action);

} // namespace MissingAddress
