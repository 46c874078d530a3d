/*
 * Edits the idle switch and threshold as one pair kept in m_settings. Either control builds a
 * complete new pair and hands it to store(), which saves it and then calls show() to set the
 * controls from m_settings. The controls therefore end up showing what was saved or reloaded, not
 * merely what was clicked.
 */
#include "settings/TrackingIdleSection.h"

#include "data/FileTrouble.h"
#include "kit/BrandText.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"
#include "kit/ValuePicker.h"
#include "settings/TrackingTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

const QList<int> &TrackingIdleSection::thresholdOptions()
{
    static const QList<int> options{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    return options;
}

TrackingIdleSection::TrackingIdleSection(std::function<void()> preview, QWidget *parent)
    : FormSection(TrackingTexts::idleHeader, parent)
    , m_settings(IdleSettingsStore::load())
    , m_switch(new SwitchRow(TrackingTexts::idleTitle, TrackingTexts::idleCaption))
    , m_picker(new ValuePicker(TrackingTexts::pauseAfter, thresholdOptions(), TrackingTexts::humanInterval))
    , m_error(new BrandText(TrackingTexts::idleSaveFailed, BrandFont::caption(), BrandText::fixed(BrandColor::red())))
{
    addRow(m_switch);
    addLabeledRow(TrackingTexts::pauseAfter, m_picker);
    auto *previewButton = new SymbolButton(TrackingTexts::previewPrompt, QStringLiteral("hand.wave"),
                                           SymbolButton::Style::Borderless);
    // The callback must not be empty, since calling an empty std::function throws.
    connect(previewButton, &QAbstractButton::clicked, this, [preview = std::move(preview)] { preview(); });
    addTrailingRow(previewButton);
    addRow(m_error);
    m_error->hide();
    setFooter(TrackingTexts::idleFooter);

    connect(m_switch->toggle(), &ToggleSwitch::clicked, this, [this](bool on) {
        // The threshold is passed along unchanged, so turning detection off and on again keeps the
        // chosen minutes.
        store({on, m_settings.thresholdMinutes});
    });
    connect(m_picker, &ValuePicker::picked, this, [this](int minutes) { store({m_settings.enabled, minutes}); });
    show();
}

void TrackingIdleSection::store(IdleSettings wanted)
{
    // m_settings takes the new pair only after a successful save. With 15 minutes on file and 30
    // picked, a failed save loads the file again and show() puts the picker back to 15.
    if (IdleSettingsStore::save(wanted)) {
        m_settings = wanted;
        m_error->hide();
    } else {
        // The tracker keeps what the file holds, so the controls go back to it.
        m_error->setText(FileTrouble::saveFailed(TrackingTexts::idleSaveFailed));
        m_settings = IdleSettingsStore::load();
        m_error->show();
    }
    show();
}

// Hides QWidget::show() and only redraws the controls; m_error->show() above is the ordinary
// widget call.
void TrackingIdleSection::show()
{
    m_switch->toggle()->setChecked(m_settings.enabled);
    m_picker->setValue(int(m_settings.thresholdMinutes));
    // The threshold stays visible but cannot be changed while detection is off.
    m_picker->setEnabled(m_settings.enabled);
}
