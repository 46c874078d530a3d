/*
 * Takes dropped slices and shows how many the controller has counted. A drop that PiSliceDrop can
 * read goes through feed() to the controller, whose changed signal brings label and dots up to
 * date in showCount(). The zone keeps no count of its own, so the display follows the controller
 * even when something else changes it.
 */
#include "dashboard/PiFeedZone.h"

#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "models/PiEggController.h"
#include "models/PiSliceDrop.h"
#include "platform/UrlOpener.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>

PiFeedZone::PiFeedZone(PiEggController &egg, UrlOpener &opener, const QUrl &reward, QWidget *parent)
    : QWidget(parent), m_egg(egg), m_opener(opener), m_reward(reward)
{
    setAcceptDrops(true);
    setAccessibleName(QStringLiteral("Pie feed zone"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(new SymbolGlyph(QStringLiteral("fork.knife"), 18, BrandLabel::steady(BrandColor::amber()), this));
    m_label = new BrandLabel(QString(), BrandFont::bodyBold(), BrandColor::text(), this);
    row->addWidget(m_label);
    row->addStretch(1);
    auto *dots = new QHBoxLayout;
    dots->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        auto *dot = new SymbolGlyph(QStringLiteral("circle"), 9, BrandColor::hint(), this);
        dots->addWidget(dot);
        m_dots << dot;
    }
    row->addLayout(dots);
    connect(&m_egg, &PiEggController::changed, this, &PiFeedZone::showCount);
    showCount();
}

void PiFeedZone::showCount()
{
    m_label->setFullText(m_egg.feedLabel());
    for (int i = 0; i < m_dots.size(); ++i) {
        // With a count of 2, dots 0 and 1 are filled and dot 2 stays hollow; a count above 3 just
        // fills them all.
        const bool filled = i < m_egg.feedCount();
        m_dots[i]->setSymbol(filled ? QStringLiteral("circle.fill") : QStringLiteral("circle"),
                             filled ? BrandLabel::steady(BrandColor::amber()) : BrandColor::hint());
    }
}

QString PiFeedZone::labelText() const
{
    return m_label->fullText();
}

// Reads the symbols on display rather than the controller's count.
int PiFeedZone::filledDots() const
{
    return int(std::count_if(m_dots.begin(), m_dots.end(),
                             [](const SymbolGlyph *d) { return d->symbol() == QStringLiteral("circle.fill"); }));
}

void PiFeedZone::feed()
{
    // acceptDrop() has to come first: it registers the slice, which must happen even when there is
    // no reward to open.
    if (m_egg.acceptDrop() && !m_reward.isEmpty())
        m_opener.open(m_reward);
}

void PiFeedZone::dragEnterEvent(QDragEnterEvent *event)
{
    if (PiSliceDrop::fromMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void PiFeedZone::dragMoveEvent(QDragMoveEvent *event)
{
    // The same test as on entry, so the zone's answer stays the same while the pointer moves
    // across it.
    if (PiSliceDrop::fromMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void PiFeedZone::dropEvent(QDropEvent *event)
{
    // Checked again at the drop itself; data that does not read as a slice is left unaccepted and
    // feeds nothing.
    if (!PiSliceDrop::fromMimeData(event->mimeData()))
        return;
    event->acceptProposedAction();
    feed();
}

void PiFeedZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 px pen so the stroke is not cut off at the widget's edge. The corner
    // radius shrinks equally, from 12 to 11.25, keeping outline and fill concentric.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill = BrandColor::amber();
    fill.setAlphaF(0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    QColor line = BrandColor::amber();
    line.setAlphaF(0.7);
    QPen dashed(line, 1.5);
    // Dashes of 6 px and gaps of 4 px come to 4 and about 2.67 pen widths.
    dashed.setDashPattern({6 / 1.5, 4 / 1.5}); // in pen widths
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 11.25, 11.25);
}
