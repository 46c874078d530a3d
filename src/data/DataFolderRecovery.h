#pragma once

#include <QStringList>

// What a crash can leave behind in the middle of an action that writes several files:
// the action is finished when its intent record is whole and the session log shows it
// went through, and undone otherwise. The program's own leftovers (staged siblings,
// staged copies of the log, private temporary folders) go too. Run once at launch,
// after this copy of the program knows it is the only one and before any screen reads
// the data folder.
namespace DataFolderRecovery {

struct Report
{
    QStringList completed; // files put in place for an interrupted action
    QStringList undone;    // staged files thrown away for an action that did not go through
    QStringList swept;     // leftovers removed
};

Report run();

} // namespace DataFolderRecovery
