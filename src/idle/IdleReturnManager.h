#pragma once

// Passes the user's answer about held idle time on to the tracker as a signal
// file. Nothing is reported: the next status read shows what the tracker did.
namespace IdleReturnManager {

void includeIdleTime(); // "idle_include"
void discardIdleTime(); // "idle_discard"

} // namespace IdleReturnManager
