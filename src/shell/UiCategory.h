#pragma once

#include <QLoggingCategory>

// The shell's own dealings: the single-instance lock, the windows' life.
// Warnings show by default; the rest with QT_LOGGING_RULES="hourloom.ui.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcUi)
