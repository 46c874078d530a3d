/*
 * Defines the tracker's logging category, so its messages share one runtime filter.
 */
#include "tracker/TrackerCategory.h"

Q_LOGGING_CATEGORY(lcTracker, "hourloom.tracker", QtWarningMsg)
