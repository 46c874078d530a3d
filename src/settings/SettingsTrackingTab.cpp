/*
 * Builds the Tracking page from five sections and passes each one only the services it needs. The
 * install section owns the answer to whether the agent is enabled, and its signal carries that
 * answer to the status section, so the two never talk directly. The idle section gets a callback
 * into previewPrompt(), which fills the prompt from the status reader's current state.
 */
#include "settings/SettingsTrackingTab.h"

#include "kit/BrandText.h"
#include "kit/DataChangeFollower.h"
#include "kit/SymbolView.h"
#include "settings/TrackingBreakSection.h"
#include "settings/TrackingDetectionSection.h"
#include "settings/TrackingIdleSection.h"
#include "settings/TrackingInstallSection.h"
#include "settings/TrackingStatusSection.h"
#include "settings/TrackingTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "tracker/CoreStatusReader.h"

#include <QHBoxLayout>
#include <QShowEvent>

namespace {
constexpr int kPreviewSeconds = 300;
}

// The initialisers after the first read m_services, not the moved-from parameter, so m_services
// has to stay declared before m_tracking and the section pointers. The install section also takes
// m_tracking by reference, which must therefore exist first.
SettingsTrackingTab::SettingsTrackingTab(TrackingTabServices services, QWidget *parent)
    : FormPage(parent)
    , m_services(std::move(services))
    , m_tracking(m_services.installer, m_services.reader, m_services.notices, m_services.notifications)
    , m_install(new TrackingInstallSection(m_tracking, m_services.installer, m_services.urls))
    , m_status(new TrackingStatusSection(m_services.reader))
    , m_detection(new TrackingDetectionSection(m_services.primeRunningApps))
    , m_idle(new TrackingIdleSection([this] { previewPrompt(); }))
    , m_breaks(new TrackingBreakSection(m_services.preferences, m_services.breaks))
{
    setAccessibleName(QStringLiteral("Tracking"));
    addBlock(m_install);
    addBlock(m_status);
    addBlock(m_detection);
    addBlock(m_idle);
    addBlock(m_breaks);
    addBlock(howItWorks());
    // installedChanged is emitted only on a change, so the starting value is copied by hand.
    m_status->setRunning(m_install->installed());
    connect(m_install, &TrackingInstallSection::installedChanged, m_status, &TrackingStatusSection::setRunning);
    // The shell re-reads the status file once per change; this only brings the
    // relative times up to date.
    new DataChangeFollower(m_services.changes, this, [this] { m_status->redraw(); });
}

void SettingsTrackingTab::showEvent(QShowEvent *event)
{
    FormPage::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show made by the program, such as switching to this tab, asks again.
    if (!event->spontaneous())
        m_install->reread();
}

void SettingsTrackingTab::previewPrompt()
{
    const CoreStatusState &state = m_services.reader.state();
    // A project left in a state that is not tracking is ignored. Both that case and tracking
    // without a project end in the sample name, so the prompt gets a project either way.
    const std::optional<QString> project = state.isTracking() ? state.project : std::nullopt;
    m_services.presentIdlePrompt(kPreviewSeconds, project.value_or(TrackingTexts::previewProject));
}

QWidget *SettingsTrackingTab::howItWorks()
{
    auto *section = new FormSection(TrackingTexts::howItWorksHeader);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new SymbolView(QStringLiteral("info.circle"), 13, BrandText::fixed(BrandColor::blue()), row), 0,
                    Qt::AlignTop);
    line->addWidget(new BrandText(TrackingTexts::howItWorks, BrandFont::small(), BrandColor::muted(), row), 1);
    section->addRow(row);
    return section;
}
