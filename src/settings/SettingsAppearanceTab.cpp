/*
 * Shows the theme picker and the taskbar switch and passes changes on to the preferences. The
 * constructor copies both values, sets the controls from the copies and only then connects the
 * signals. After that a pick or a click is compared with the tab's copy, and only a differing
 * value updates the copy and reaches the preferences. The picker works in positions in
 * AppThemeInfo::allCases, so labels, selection and picks all depend on that order.
 */
#include "settings/SettingsAppearanceTab.h"

#include "data/AppPreferences.h"
#include "kit/BrandText.h"
#include "kit/FormSection.h"
#include "kit/SegmentedPicker.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolView.h"
#include "kit/ToggleSwitch.h"
#include "settings/SettingsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <iterator>

namespace {

// One label per entry of allCases, in the same order. A theme added there without a text in
// SettingsTexts::themeLabel would show up with an empty label.
QStringList themeLabels()
{
    QStringList labels;
    for (int i = 0; i < int(std::size(AppThemeInfo::allCases)); ++i)
        labels << SettingsTexts::themeLabel(i);
    return labels;
}

// Position of the theme in allCases, which is also its segment in the picker, or -1 when the list
// lacks it.
int indexOf(AppTheme theme)
{
    for (int i = 0; i < int(std::size(AppThemeInfo::allCases)); ++i) {
        if (AppThemeInfo::allCases[i] == theme)
            return i;
    }
    return -1;
}

QWidget *themeNote()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new SymbolView(QStringLiteral("info.circle"), 11, BrandColor::hint(), row), 0, Qt::AlignTop);
    line->addWidget(new BrandText(SettingsTexts::themeNote, BrandFont::small(), BrandColor::muted(), row), 1);
    return row;
}

}

// The taskbar caption is built from m_showsInTaskbar, so that member has to stay declared before
// m_taskbar in the class: members are initialized in declaration order.
SettingsAppearanceTab::SettingsAppearanceTab(AppPreferences &preferences, QWidget *parent)
    : FormPage(parent)
    , m_preferences(preferences)
    , m_theme(preferences.theme())
    , m_showsInTaskbar(preferences.showsDockIcon())
    , m_picker(new SegmentedPicker(SettingsTexts::themePicker, themeLabels()))
    , m_taskbar(new SwitchRow(SettingsTexts::showInTaskbar, SettingsTexts::taskbarCaption(m_showsInTaskbar)))
{
    setAccessibleName(QStringLiteral("Appearance"));
    auto *theme = new FormSection(SettingsTexts::themeHeader);
    theme->addLabeledRow(SettingsTexts::themePicker, m_picker);
    addBlock(theme);

    auto *note = new FormSection;
    note->addRow(themeNote());
    addBlock(note);

    auto *taskbar = new FormSection(SettingsTexts::taskbarHeader);
    taskbar->addRow(m_taskbar);
    taskbar->setFooter(SettingsTexts::taskbarFooter);
    addBlock(taskbar);

    // Set before the connections below, so showing the stored values cannot come back as a user's
    // choice and be written again.
    m_picker->setCurrentIndex(indexOf(m_theme));
    m_taskbar->toggle()->setChecked(m_showsInTaskbar);
    // The picked index is used directly as a position in allCases, so the picker must offer
    // exactly the labels made from that list.
    connect(m_picker, &SegmentedPicker::picked, this,
            [this](int index) { pickTheme(AppThemeInfo::allCases[index]); });
    connect(m_taskbar->toggle(), &ToggleSwitch::clicked, this, &SettingsAppearanceTab::setShowsInTaskbar);
}

void SettingsAppearanceTab::pickTheme(AppTheme theme)
{
    // The preferences write and re-apply on every assignment; only a change is one.
    if (theme == m_theme)
        return;
    m_theme = theme;
    m_preferences.setTheme(theme);
}

// The caption is set before the comparison, so it follows the switch even when the value equals
// the copy and nothing is stored.
void SettingsAppearanceTab::setShowsInTaskbar(bool shows)
{
    m_taskbar->setCaption(SettingsTexts::taskbarCaption(shows));
    if (shows == m_showsInTaskbar)
        return;
    m_showsInTaskbar = shows;
    m_preferences.setShowsDockIcon(shows);
}
