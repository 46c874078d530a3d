#pragma once

#include "data/YourTimeMode.h"
#include "engine/TimeResults.h"
#include "dashboard/OrbFieldView.h"
#include "kit/RoundedPanel.h"

#include <optional>

class AppPreferences;
class BarGraphView;
class BorderlessButton;
class BrandLabel;
class CompanionCard;
class EmptyFieldNote;
class FlowRow;
class LuminousGraphView;
class GroupingSwitch;
class MenuPill;
class QScrollArea;
class YourTimeGraphArea;

// The "Your time" card: where the period's time went, per app or per project, as
// a luminous graph, a bar graph or floating orbs, with a companion card for the
// selected entity. It owns the view (read from the preferences each time it comes
// on screen), the selection and the pause of the orbs; the grouping belongs to the
// screen, which the card tells of a pressed segment.
class YourTimeView : public RoundedPanel
{
    Q_OBJECT
public:
    YourTimeView(AppPreferences &preferences, const OrbFieldEnvironment &orbs, QWidget *parent = nullptr);

    // From the screen. A change of grouping or period clears the selection, and so
    // does a new list without the selected id; the first values clear nothing.
    void setAggregate(const TimeAggregate &aggregate);
    void setGrouping(TimeGrouping grouping);

    YourTimeMode mode() const { return m_mode; }
    void pickMode(YourTimeMode mode); // as the menu does
    std::optional<QString> selectedId() const { return m_selected; }
    void select(const std::optional<QString> &id);
    bool paused() const { return m_paused; }

    QString totalText() const;
    QStringList colorKeyNames() const; // empty while the key is hidden
    QString hintText() const;
    BorderlessButton *pauseButton() const { return m_pause; }
    GroupingSwitch *groupingSwitch() const { return m_switch; }
    MenuPill *viewPicker() const { return m_picker; }
    YourTimeGraphArea *graphArea() const { return m_area; }
    BarGraphView *barGraph() const { return m_bars; }
    OrbFieldView *orbField() const { return m_orbs; }
    LuminousGraphView *luminousGraph() const { return m_luminous; }
    CompanionCard *companion() const { return m_card; }
    bool showsEmptyNote() const;

Q_SIGNALS:
    void groupingPicked(TimeGrouping grouping);
    void inspectRequested(const PlannedProject &project);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildBottomBar();
    QScrollArea *scrolling(QWidget *graph);
    void setMode(YourTimeMode mode);
    void showContent();
    void showKey();
    void showCompanion();
    void showOrbs();
    void showLuminous();

    AppPreferences &m_preferences;
    OrbFieldEnvironment m_orbEnvironment;
    TimeAggregate m_aggregate;
    TimeGrouping m_grouping = TimeGrouping::apps;
    YourTimeMode m_mode = YourTimeMode::orbs;
    std::optional<QString> m_selected;
    bool m_paused = false;
    bool m_hasAggregate = false;

    GroupingSwitch *m_switch = nullptr;
    MenuPill *m_picker = nullptr;
    BrandLabel *m_total = nullptr;
    QWidget *m_key = nullptr;
    FlowRow *m_keyRow = nullptr;
    YourTimeGraphArea *m_area = nullptr;
    CompanionCard *m_card = nullptr;
    EmptyFieldNote *m_empty = nullptr;
    BarGraphView *m_bars = nullptr;
    QScrollArea *m_barsScroll = nullptr;
    LuminousGraphView *m_luminous = nullptr;
    QScrollArea *m_luminousScroll = nullptr;
    OrbFieldView *m_orbs = nullptr;
    BrandLabel *m_hint = nullptr;
    BorderlessButton *m_pause = nullptr;
};
