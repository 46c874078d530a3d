#pragma once

#include <QLoggingCategory>

// The session log's reading and the edits made to it: an edit that gives up, a log
// that cannot be read. Warnings show by default; the rest with
// QT_LOGGING_RULES="hourloom.log.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcSessionLog)
