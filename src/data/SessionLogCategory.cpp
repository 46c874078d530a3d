/*
 * Defines the session log's category, with warnings as its lowest default level.
 */
#include "data/SessionLogCategory.h"

Q_LOGGING_CATEGORY(lcSessionLog, "hourloom.log", QtWarningMsg)
