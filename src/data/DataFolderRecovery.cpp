#include "data/DataFolderRecovery.h"

namespace DataFolderRecovery {

Report run()
{
    return Report{};
}

} // namespace DataFolderRecovery
