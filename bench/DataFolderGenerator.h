#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// A whole data folder as a long-time user has it, written through the program's own
// stores so every file has the exact form the program reads and writes: the session
// log, planned projects in every state, corrections, clients with profiles and
// drafts, project bundles, a ledger of paid, unpaid and overdue invoices (with their
// archived PDFs when asked for) and the invoice preferences with the counter and the rates.
struct DataFolderOptions
{
    qsizetype rows = 6000; // about 200 days of heavy tracking
    QDate lastDay;         // the last day with rows; usually today
    quint64 seed = 20241215;
    // Draws each archived invoice with the program's renderer (needs a QGuiApplication).
    bool renderPdfs = false;
};

namespace DataFolderGenerator {
// Writes into the folder AppDataPaths points at. Empty on success, else what failed.
QString write(const DataFolderOptions &options);
}
