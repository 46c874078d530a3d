/*
 * Draws the tracker's state from the status reader plus one flag the reader does not supply,
 * whether the agent is running. A stateChanged signal, a call to setRunning() and a direct call to
 * redraw() all lead to the same full redraw, so no label is updated on its own. The reader is held
 * by reference and must outlive the section.
 */
#include "settings/TrackingStatusSection.h"

#include "kit/BrandText.h"
#include "kit/SymbolView.h"
#include "platform/Clock.h"
#include "settings/TrackingTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "tracker/CoreStatusReader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kSymbolSize = 18;

AdaptiveColor statusInk(CoreStatusReader::StatusColor color)
{
    switch (color) {
    case CoreStatusReader::StatusColor::Amber: return BrandText::fixed(BrandColor::amber());
    case CoreStatusReader::StatusColor::Green: return BrandText::fixed(BrandColor::green());
    case CoreStatusReader::StatusColor::Red: return BrandText::fixed(BrandColor::red());
    case CoreStatusReader::StatusColor::Blue: return BrandText::fixed(BrandColor::blue());
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    // Having no default label lets the compiler warn when a new colour is not handled.
    case CoreStatusReader::StatusColor::Muted: break;
    }
    return BrandColor::muted();
}
}

TrackingStatusSection::TrackingStatusSection(CoreStatusReader &reader, QWidget *parent)
    : FormSection(TrackingTexts::liveStatusHeader, parent)
    , m_reader(reader)
    , m_symbol(new SymbolView(QString(), kSymbolSize, BrandColor::muted()))
    , m_summary(new BrandText(QString(), BrandFont::bodyBold(), BrandColor::text()))
    , m_detail(new BrandText(QString(), BrandFont::caption(), BrandColor::muted()))
    , m_service(new BrandText(QString(), BrandFont::small(), BrandColor::muted()))
{
    auto *statusRow = new QWidget;
    auto *line = new QHBoxLayout(statusRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // A fixed box keeps the texts beside it from shifting when the symbol changes.
    m_symbol->setFixedSize(22, 22);
    line->addWidget(m_symbol);
    // Has no parent yet; addLayout() below places it in the row, and its labels then become
    // children of statusRow.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_summary);
    texts->addWidget(m_detail);
    line->addLayout(texts, 1);
    addRow(statusRow);

    m_service->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(m_service);
    connect(&m_reader, &CoreStatusReader::stateChanged, this, &TrackingStatusSection::redraw);
    // Fills the labels, which were created empty, without waiting for the first change. Until
    // setRunning() is called the service line is drawn for an agent that is not running.
    redraw();
}

void TrackingStatusSection::setRunning(bool running)
{
    m_running = running;
    redraw();
}

void TrackingStatusSection::redraw()
{
    m_symbol->setSymbol(m_reader.summarySymbol(), statusInk(m_reader.summaryColor()));
    // Sets the accessible name together with the text, so a screen reader is not left with an
    // earlier value.
    const auto set = [](BrandText *text, const QString &value) {
        text->setText(value);
        text->setAccessibleName(value);
    };
    set(m_summary, m_reader.summaryLabel());
    set(m_detail, TrackingTexts::detailLine(m_reader.state(), Clock::now()));
    set(m_service, TrackingTexts::serviceLine(m_running));
}
