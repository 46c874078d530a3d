#pragma once

#include "kit/FormSection.h"

class BrandText;
class CoreStatusReader;
class SymbolView;

// "Live status": the tracker's state as the status reader last read it, how long
// ago that was, and whether the service manager has the agent loaded. Redrawn
// from the reader whenever asked; it never re-reads the status file itself.
class TrackingStatusSection : public FormSection
{
    Q_OBJECT
public:
    TrackingStatusSection(CoreStatusReader &reader, QWidget *parent = nullptr);

    void setRunning(bool running);
    // Draws the reader's state again, relative times against the clock's now.
    void redraw();

    BrandText *summary() const { return m_summary; }
    BrandText *detail() const { return m_detail; }
    BrandText *serviceLine() const { return m_service; }

private:
    CoreStatusReader &m_reader;
    bool m_running = false;
    SymbolView *m_symbol;
    BrandText *m_summary;
    BrandText *m_detail;
    BrandText *m_service;
};
