/*
 * Maps each of the two answers to its own signal and sends it.
 */
#include "idle/IdleReturnManager.h"

#include "data/SignalFiles.h"

namespace IdleReturnManager {

void includeIdleTime() { SignalFiles::send(SignalFiles::idleInclude); }
void discardIdleTime() { SignalFiles::send(SignalFiles::idleDiscard); }

} // namespace IdleReturnManager
