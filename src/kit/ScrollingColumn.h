#pragma once

class QVBoxLayout;
class QWidget;

// Fills `screen` with a frameless vertical scroll area and returns the column of
// its content: 28 px inset on every side, `spacing` between sections, pinned to the
// top. Tab screens taller than the window lay out their sections in it.
QVBoxLayout *installScrollingColumn(QWidget *screen, int spacing);
