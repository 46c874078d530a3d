/*
 * Hands out the shared status reader by reference, as a LiveSession.
 */
#include "engine/CoreStatusLiveSession.h"

#include "tracker/CoreStatusReader.h"

const LiveSession &CoreStatusLiveSession::shared()
{
    return CoreStatusReader::shared();
}
