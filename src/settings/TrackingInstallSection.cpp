/*
 * Keeps a switch in step with the service manager, whose answers arrive later through callbacks.
 * Rereading, refreshing and switching each call ask() for a number, send their request and bring
 * the reply to answer(), which drops it if a newer number exists. An accepted reply releases the
 * switch and goes to show(), which updates the widgets and emits installedChanged. A failure to
 * switch is kept in m_error, apart from the status.
 */
#include "settings/TrackingInstallSection.h"

#include "kit/BrandText.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolButton.h"
#include "kit/SymbolView.h"
#include "kit/ToggleSwitch.h"
#include "platform/UrlOpener.h"
#include "settings/TrackingTexts.h"
#include "tracker/CoreInstaller.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>

TrackingInstallSection::TrackingInstallSection(BackgroundTracking &tracking, const CoreInstaller &installer,
                                               UrlOpener &urls, QWidget *parent)
    : FormSection(TrackingTexts::backgroundHeader, parent)
    , m_tracking(tracking)
    , m_installer(installer)
    , m_switch(new SwitchRow(TrackingTexts::backgroundTitle, TrackingTexts::checkingCaption))
    , m_errorRow(new QWidget)
    , m_errorText(new BrandText(QString(), BrandFont::caption(), BrandText::fixed(BrandColor::red()), m_errorRow))
{
    addRow(m_switch);
    // The switch asks; what it shows is what the service manager answers afterwards.
    connect(m_switch->toggle(), &ToggleSwitch::clicked, this, [this](bool on) { setInstalled(on); });

    auto *errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(6);
    auto *warning = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 12,
                                   BrandText::fixed(BrandColor::red()), m_errorRow);
    errorLine->addWidget(warning, 0, Qt::AlignTop);
    errorLine->addWidget(m_errorText, 1);
    addRow(m_errorRow);

    auto *approve = new SymbolButton(TrackingTexts::openStartupApplications, QStringLiteral("arrow.up.right.square"),
                                     SymbolButton::Style::Borderless);
    connect(approve, &QAbstractButton::clicked, this, [&urls] { urls.open(UrlOpener::startupApplications()); });
    // show() uses this row, so it must be set before the first question is sent at the end of the
    // constructor.
    m_approvalRow = addTrailingRow(approve);

    auto *refreshButton = new SymbolButton(TrackingTexts::refresh, QStringLiteral("arrow.clockwise"),
                                           SymbolButton::Style::Borderless);
    connect(refreshButton, &QAbstractButton::clicked, this, &TrackingInstallSection::refresh);
    addTrailingRow(refreshButton);
    setFooter(TrackingTexts::backgroundFooter);
    m_switch->toggle()->setEnabled(false);
    m_errorRow->setVisible(false);
    m_approvalRow->setVisible(false);
    reread();
}

void TrackingInstallSection::reread()
{
    // A manager that is slow to answer on the session bus never holds up the tab.
    // The answer on its way is as fresh, and may carry the switch's error.
    if (m_asking)
        return;
    // The number is taken before the request is sent, so even an immediate reply matches
    // m_question.
    const int question = ask();
    m_installer.requestAgentStatus(this, [this, question](ServiceStatus status) { answer(question, status); });
}

int TrackingInstallSection::ask()
{
    // Until the answer the switch takes no click and says that it is asking.
    m_switch->toggle()->setEnabled(false);
    m_switch->setCaption(TrackingTexts::checkingCaption);
    m_asking = true;
    return ++m_question;
}

void TrackingInstallSection::answer(int question, ServiceStatus status)
{
    // Refresh stays clickable during a question. If a reread is question 1 and Refresh becomes
    // question 2, reply 1 is dropped here and m_asking stays true until reply 2 arrives.
    if (question != m_question)
        return;
    m_asking = false;
    m_needsApproval = status == ServiceStatus::RequiresApproval;
    m_known = true;
    m_switch->toggle()->setEnabled(true);
    // Only Enabled counts as installed. An agent waiting for approval leaves the switch off, with
    // the approval row visible.
    show(status == ServiceStatus::Enabled);
}

void TrackingInstallSection::setInstalled(bool on)
{
    // Only a new switch attempt clears the old error; refresh() and reread() leave it in place.
    m_error.reset();
    const int question = ask();
    m_tracking.setInstalled(on, this, [this, question](const BackgroundTracking::SwitchResult &result) {
        // Stored before answer() so that show() can draw it. It is kept even if the status reply
        // is dropped as outdated, and then appears with the next show().
        m_error = result.error;
        answer(question, result.status);
    });
}

void TrackingInstallSection::refresh()
{
    const int question = ask();
    m_tracking.refresh(this, [this, question](ServiceStatus status) { answer(question, status); });
}

void TrackingInstallSection::show(bool installed)
{
    // Compared before m_installed is overwritten. It starts as false, so a first answer of "not
    // enabled" emits nothing.
    const bool changed = installed != m_installed;
    m_installed = installed;
    m_switch->toggle()->setChecked(installed);
    m_switch->setCaption(TrackingTexts::switchCaption(installed));
    m_errorText->setText(m_error.value_or(QString()));
    m_errorText->setAccessibleName(m_error.value_or(QString()));
    m_errorRow->setVisible(m_error.has_value());
    m_approvalRow->setVisible(m_needsApproval);
    // Emitted last, so a receiver that calls installed() already gets the new value.
    if (changed)
        Q_EMIT installedChanged(installed);
}
