/*
 * The one definition of lcStorage, which the header only declares.
 */
#include "platform/StorageCategory.h"

Q_LOGGING_CATEGORY(lcStorage, "hourloom.storage", QtWarningMsg)
