#pragma once

#include <QDate>

class TestEnvironment;

// Fills the test's data folder the way a working user's looks: a few thousand
// dated log rows up to `lastDay`, planned projects, corrections and a ledger, plus
// the user's name. The same day gives the same folder.
namespace RealisticDataFolder {
bool write(const TestEnvironment &env, const QDate &lastDay, qsizetype rows = 4000);
}
