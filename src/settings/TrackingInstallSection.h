#pragma once

#include "kit/FormSection.h"
#include "models/BackgroundTracking.h"

#include "platform/UserServices.h"

#include <optional>

class BrandText;
class CoreInstaller;
class SwitchRow;
class UrlOpener;

// "Background tracking": the switch that registers the tracker's agent, the last
// failure under it, the way to approve a held-back agent, and "Refresh". The
// agent's state is asked for without waiting: until the first answer the switch
// says so and takes no click.
class TrackingInstallSection : public FormSection
{
    Q_OBJECT
public:
    TrackingInstallSection(BackgroundTracking &tracking, const CoreInstaller &installer, UrlOpener &urls,
                           QWidget *parent = nullptr);

    bool installed() const { return m_installed; }
    // False until the service manager first answers.
    bool known() const { return m_known; }
    std::optional<QString> errorMessage() const { return m_error; }
    // Asks for the agent's state again unless a question is on its way; the error stays.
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
    // Starts a question to the manager; only the latest one's answer is shown.
    int ask();
    void answer(int question, ServiceStatus status);

    BackgroundTracking &m_tracking;
    const CoreInstaller &m_installer;
    bool m_installed = false;
    bool m_known = false;
    bool m_needsApproval = false;
    bool m_asking = false;
    int m_question = 0; // only the latest question's answer counts
    std::optional<QString> m_error;
    SwitchRow *m_switch;
    QWidget *m_errorRow;
    BrandText *m_errorText;
    QWidget *m_approvalRow;
};
