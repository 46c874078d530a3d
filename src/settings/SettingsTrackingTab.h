#pragma once

#include "kit/FormPage.h"
#include "models/BackgroundTracking.h"
#include "settings/TrackingTabServices.h"

class TrackingBreakSection;
class TrackingDetectionSection;
class TrackingIdleSection;
class TrackingInstallSection;
class TrackingStatusSection;

// The Tracking tab: background tracking and its live status, project-name
// detection, idle detection, break reminders and how it all works. Each time it
// comes on screen it asks the service manager again whether the agent is enabled;
// while shown it redraws the status whenever the data folder changes.
class SettingsTrackingTab : public FormPage
{
    Q_OBJECT
public:
    explicit SettingsTrackingTab(TrackingTabServices services, QWidget *parent = nullptr);

    TrackingInstallSection *installSection() const { return m_install; }
    TrackingStatusSection *statusSection() const { return m_status; }
    TrackingDetectionSection *detectionSection() const { return m_detection; }
    TrackingIdleSection *idleSection() const { return m_idle; }
    TrackingBreakSection *breakSection() const { return m_breaks; }

    void previewPrompt();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *howItWorks();

    TrackingTabServices m_services;
    BackgroundTracking m_tracking;
    TrackingInstallSection *m_install;
    TrackingStatusSection *m_status;
    TrackingDetectionSection *m_detection;
    TrackingIdleSection *m_idle;
    TrackingBreakSection *m_breaks;
};
