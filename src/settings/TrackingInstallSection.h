#pragma once

#include "kit/FormSection.h"
#include "models/BackgroundTracking.h"

#include <optional>

class BrandText;
class SwitchRow;
class UrlOpener;

// "Background tracking": the switch that registers the tracker's agent, the last
// failure under it, the way to approve a held-back agent, and "Refresh".
class TrackingInstallSection : public FormSection
{
    Q_OBJECT
public:
    TrackingInstallSection(BackgroundTracking &tracking, UrlOpener &urls, QWidget *parent = nullptr);

    bool installed() const { return m_installed; }
    std::optional<QString> errorMessage() const { return m_error; }
    // Reads the agent's state again; the error stays.
    void reread();

    SwitchRow *switchRow() const { return m_switch; }
    QWidget *approvalRow() const { return m_approvalRow; }
    BrandText *errorText() const { return m_errorText; }

Q_SIGNALS:
    void installedChanged(bool installed);

private:
    void setInstalled(bool on);
    void refresh();
    void show(bool installed);

    BackgroundTracking &m_tracking;
    bool m_installed = false;
    std::optional<QString> m_error;
    SwitchRow *m_switch;
    QWidget *m_errorRow;
    BrandText *m_errorText;
    QWidget *m_approvalRow;
};
