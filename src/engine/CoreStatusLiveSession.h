#pragma once

#include "engine/LiveSession.h"

// The live session the engine adds by default: the program's one tracker status
// reader, which implements LiveSession itself.
namespace CoreStatusLiveSession {
const LiveSession &shared();
}
