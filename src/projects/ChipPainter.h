#pragma once

#include "engine/AppBadge.h"
#include "models/BoardRules.h"
#include "models/InboxRows.h"

#include <QPixmap>
#include <optional>

class QPainter;
class QWidget;

// How a session chip looks, shared by the chip widget and the inbox's delegate so a
// session reads the same in a card's inspector and in the Unassigned list.
namespace ChipPainter {

struct Look
{
    QString name;     // on one line: breaks already shown as spaces
    QString duration; // formatted once, never while painting
    std::optional<AppBadge::Style> badge;
    bool billed = false;
    bool sticky = false;
    bool selected = false;
    bool focused = false;
    bool hovered = false;

    static Look of(const SessionSummary &summary, bool billed, bool sticky, bool selected);
    // From a row worked out already: nothing left to format.
    static Look of(const InboxRow &row, bool selected);
};

// Draws the chip filling `rect`; adaptive colours resolve against `where`.
void paint(QPainter &p, const QRect &rect, const Look &look, const QWidget *where);
// The drag image: the chip at 0.95 opacity, with a count badge from two names up.
QPixmap dragPreview(const Look &look, QSize size, qsizetype count, qreal dpr, const QWidget *where);
// Extra room above the chip the count badge takes, for the drag's hot spot.
int previewLift(qsizetype count);

} // namespace ChipPainter
