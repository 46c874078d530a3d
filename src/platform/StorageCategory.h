#pragma once

#include <QLoggingCategory>

// What the files under the data folder went through: a write that failed or was
// refused, a settings file set aside, a crash's half-done action finished or undone.
// Warnings show by default; the rest with QT_LOGGING_RULES="hourloom.storage.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
