/*
 * Defines the shell's logging category, silent below warnings unless logging rules enable more.
 */
#include "shell/UiCategory.h"

Q_LOGGING_CATEGORY(lcUi, "hourloom.ui", QtWarningMsg)
