#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QObject;

// An application's colour as the board's charts draw it, resolved where it is painted.
using AppColorFn = std::function<QColor(const QString &app, const QObject *where)>;

// The application's badge colour, else the hint colour of the appearance in force where
// it is drawn.
QColor boardAppColor(const QString &app, const QObject *where);
