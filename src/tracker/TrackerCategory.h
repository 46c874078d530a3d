#pragma once

#include <QLoggingCategory>

// The background tracker's installation and the messages between it and the program.
// Warnings show by default; the rest with QT_LOGGING_RULES="hourloom.tracker.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcTracker)
