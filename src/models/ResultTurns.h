#pragma once

#include <functional>
#include <memory>

// Results from the workers are applied on the UI thread one per turn of its event loop:
// a screen whose models all finish at once would otherwise hold the thread for the sum
// of their applies, with no paint or input between them. The first result of a turn is
// applied at once; the others wait, in order, for the turns that follow.
namespace ResultTurns {

// Runs `apply` now or in a later turn; never once `owner` has expired.
void take(std::weak_ptr<void> owner, std::function<void()> apply);

} // namespace ResultTurns
