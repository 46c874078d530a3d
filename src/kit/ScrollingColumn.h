#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The vertical scroll area of screens, sheets and cards: no frame, never sideways,
// not a focus stop of its own (the controls inside take the stops), and see-through,
// so that whatever paints behind it (a screen, a sheet, a card) shows.
namespace ScrollingColumn {

// Gives `area` that set-up; for an area that is a class of its own.
void setUp(QScrollArea *area);
// A new area with that set-up, holding `content` when given.
QScrollArea *create(QWidget *parent = nullptr, QWidget *content = nullptr);
// Puts `content` in the area at the area's width, without the background fill that
// QScrollArea::setWidget turns on. The area owns it from then on.
void setContent(QScrollArea *area, QWidget *content);

} // namespace ScrollingColumn

// Fills `screen` with a scrolling column and returns the column of its content:
// 28 px inset on every side, `spacing` between sections, pinned to the top. Tab
// screens taller than the window lay out their sections in it.
QVBoxLayout *installScrollingColumn(QWidget *screen, int spacing);
