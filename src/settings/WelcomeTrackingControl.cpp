/*
 * Shows whether background tracking is on and lets the user switch it on. A press goes through
 * enableTrackingNow(), a plain check through rereadTrackingOn(); both send a request to
 * BackgroundTracking and get the answer in a callback. m_asking lets one request run at a time,
 * and m_state keeps the last answer. Each change of either is followed by show(), which sets the
 * widgets from them.
 */
#include "settings/WelcomeTrackingControl.h"

#include "kit/BrandText.h"
#include "kit/SymbolButton.h"
#include "kit/SymbolView.h"
#include "platform/UrlOpener.h"
#include "settings/WelcomeTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Puts a symbol to the left of a text that takes the remaining width. The row becomes the text's
// parent but has none itself, so the caller must add it to a layout, which then takes it over.
QWidget *symbolBeside(QWidget *text, const QString &symbol, int size, AdaptiveColor ink, int spacing,
                      Qt::Alignment symbolAlignment)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    line->addWidget(new SymbolView(symbol, size, std::move(ink), row), 0, symbolAlignment);
    text->setParent(row);
    line->addWidget(text, 1);
    return row;
}

}

WelcomeTrackingControl::WelcomeTrackingControl(BackgroundTracking &tracking, UrlOpener &urls, QWidget *parent)
    : QWidget(parent)
    , m_tracking(tracking)
    , m_enable(new SymbolButton(WelcomeTexts::enableTracking, QStringLiteral("bolt.fill"),
                                SymbolButton::Style::Prominent, this))
    , m_link(new SymbolButton(WelcomeTexts::openStartupApplications, QStringLiteral("arrow.up.right.square"),
                              SymbolButton::Style::Link, this))
    , m_error(new BrandText(QString(), BrandFont::system(12), BrandText::fixed(BrandColor::red()), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(10);

    m_onRow = symbolBeside(new BrandText(WelcomeTexts::trackingOn, BrandFont::system(13, QFont::DemiBold),
                                         BrandColor::text()),
                           QStringLiteral("checkmark.circle.fill"), 14, BrandText::fixed(BrandColor::green()), 8,
                           Qt::AlignVCenter);
    m_onRow->setContentsMargins(0, 4, 0, 4);
    column->addWidget(m_onRow);

    m_enable->setFont(BrandFont::system(13, QFont::DemiBold));
    m_enable->setPadding(16, 11);
    m_enable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_enable, &QAbstractButton::clicked, this, &WelcomeTrackingControl::enableTrackingNow);
    column->addWidget(m_enable);

    m_notice = symbolBeside(new BrandText(WelcomeTexts::approvalNotice, BrandFont::system(12), BrandColor::muted()),
                            QStringLiteral("info.circle"), 11, BrandText::fixed(BrandColor::blue()), 8,
                            Qt::AlignTop);
    column->addWidget(m_notice);

    m_link->setFont(BrandFont::system(13, QFont::DemiBold));
    m_link->setPadding(14, 11);
    // The opener is captured by reference, so it has to outlive this control.
    connect(m_link, &QAbstractButton::clicked, this, [&urls] { urls.open(UrlOpener::startupApplications()); });
    column->addWidget(m_link);
    column->addWidget(m_error);
    // Comes last because it calls show(), which uses all the widgets, and m_onRow and m_notice
    // have no value until they are set above.
    rereadTrackingOn();
}

void WelcomeTrackingControl::enableTrackingNow()
{
    if (m_asking)
        return;
    // Raised before the request goes out, so that even an answer given during the call finds it
    // set and clears it.
    m_asking = true;
    show();
    m_tracking.enableFromWizard(m_state, this, [this](const BackgroundTracking::WizardState &state) {
        // The answer to a press replaces the whole state, including the approval flag and message
        // of an earlier press.
        m_state = state;
        m_asking = false;
        show();
    });
}

void WelcomeTrackingControl::rereadTrackingOn()
{
    // The answer on its way is as fresh, and may carry the press's message.
    if (m_asking)
        return;
    m_asking = true;
    show();
    m_tracking.requestAgentStatus(this, [this](ServiceStatus status) {
        // Only the on/off part changes. Approval flag and message stay from the last press, so
        // they are hidden while tracking is on and show again if it turns out to be off.
        m_state.trackingOn = status == ServiceStatus::Enabled;
        m_asking = false;
        show();
    });
}

// Refreshes the children from m_state and m_asking; it does not make the control itself visible.
// It hides QWidget::show() by name, so code outside the class that holds this type uses
// setVisible(). With tracking off and approval needed, the button, notice and link appear
// together; with tracking on, just the "on" row does.
void WelcomeTrackingControl::show()
{
    const bool on = m_state.trackingOn;
    // Until the service manager answers, the button takes no press.
    m_enable->setEnabled(!m_asking);
    m_onRow->setVisible(on);
    m_enable->setVisible(!on);
    m_notice->setVisible(!on && m_state.trackingNeedsApproval);
    m_link->setVisible(!on && m_state.trackingNeedsApproval);
    m_error->setText(m_state.trackingError.value_or(QString()));
    m_error->setAccessibleName(m_error->text());
    m_error->setVisible(!on && m_state.trackingError.has_value());
}
