#pragma once

#include "insights/HeatmapWidget.h"

#include <QWidget>
#include <optional>

class FiguresGate;
class AppHourStrip;
class BrandLabel;
class DataChangeBus;
class DataChangeFollower;
class HeroTile;
class InsightsData;
class QVBoxLayout;
class SegmentedPicker;
class StatTile;

// The Insights tab: how the user works, drawn from the session log for the chosen
// window. It is built anew whenever its tab is chosen, so it always opens on
// "90 days"; it draws from its model's snapshot and keeps only the hovered cell.
class InsightsView : public QWidget
{
    Q_OBJECT
public:
    InsightsView(InsightsData &data, DataChangeBus &changes, QWidget *parent = nullptr);

    InsightsData &data() const { return m_data; }

    // For tests and screenshots.
    SegmentedPicker *scopePicker() const { return m_picker; }
    HeatmapWidget *heatmap() const { return m_heatmap; }
    QString subtitle() const;
    QString manualNote() const; // empty while hidden
    QString tagline() const;
    QString hoverText() const;
    QStringList heroTexts() const;  // value and sub-line of each tile
    QStringList statValues() const;
    QString appsCount() const;
    QString appsEmptyText() const; // empty while strips are shown
    QList<AppHourStrip *> strips() const;

private:
    QWidget *buildControls();
    QWidget *buildHeatmapCard();
    QWidget *buildAppsCard();
    void render();
    void renderApps();
    void updateHoverText();

    InsightsData &m_data;
    DataChangeFollower *m_follower;
    FiguresGate *m_gate;
    std::optional<HeatmapWidget::Cell> m_hovered;

    BrandLabel *m_subtitle = nullptr;
    QWidget *m_manualRow = nullptr;
    BrandLabel *m_manualNote = nullptr;
    SegmentedPicker *m_picker = nullptr;
    BrandLabel *m_tagline = nullptr;
    QList<HeroTile *> m_heroes;
    BrandLabel *m_hoverText = nullptr;
    HeatmapWidget *m_heatmap = nullptr;
    QList<StatTile *> m_stats;
    BrandLabel *m_appsCount = nullptr;
    BrandLabel *m_appsEmpty = nullptr;
    QVBoxLayout *m_stripsLayout = nullptr;
};
