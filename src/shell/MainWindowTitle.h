#pragma once

#include <QString>

// "Hourloom 2.0.0": the main window's title.
QString mainWindowTitle();
