#pragma once

#include "kit/CardFrame.h"
#include "models/CachedWork.h"
#include "models/TimelineModel.h"

#include <QList>
#include <memory>

class BrandLabel;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;
class SegmentedPicker;
class TimelineAxis;
class TimelineChart;

// The planned projects on a month axis, read-only: a name column that scrolls
// with the rows but stays put sideways, and the axis and rows that scroll sideways
// beneath a fixed header. It reads no file; the board hands it the projects, and
// the axis, rows and positions are worked out once per list or scale, not per paint.
class ProjectTimelineStrip : public CardFrame
{
    Q_OBJECT
public:
    // With `logs`, the axis and rows are derived on its workers; without, at once.
    explicit ProjectTimelineStrip(SessionLogService *logs = nullptr, QWidget *parent = nullptr);
    ~ProjectTimelineStrip() override;

    // What the axis and rows are derived from.
    struct Key
    {
        QList<PlannedProject> projects;
        TimelineModel::Scale scale = TimelineModel::Scale::month;
        QDateTime now;

        bool operator==(const Key &) const = default;
    };
    using Derived = std::shared_ptr<const TimelineModel>;
    // Axis and rows are on their way.
    bool busy() const { return m_work->busy(); }

    void setProjects(const QList<PlannedProject> &projects);
Q_SIGNALS:
    // New axis and rows are in place.
    void rebuilt();

public:
    void setMaxHeight(double maxHeight);
    void setScale(TimelineModel::Scale scale);
    TimelineModel::Scale scale() const { return m_scale; }

    const TimelineModel &model() const { return *m_model; }
    SegmentedPicker *picker() const { return m_picker; }
    BrandLabel *emptyNote() const { return m_empty; }
    QScrollArea *rowsArea() const { return m_rowsArea; }
    QScrollArea *chartArea() const { return m_chartArea; }
    QScrollBar *sidewaysBar() const { return m_sideways; }
    QWidget *nameColumn() const { return m_names; }
    TimelineChart *chart() const { return m_chart; }

    // "<name>, <start> – <target>" for one row.
    static QString rowDescription(const PlannedProject &project);

private:
    QWidget *buildHeader();
    QWidget *buildRows();
    void rebuild();
    void take(Derived model);
    void rebuildNames();
    int chromeHeight() const;
    void fitRows();

    QList<PlannedProject> m_projects;
    double m_maxHeight = 0;
    TimelineModel::Scale m_scale = TimelineModel::Scale::month;
    Derived m_model;
    std::unique_ptr<CachedWork<Key, Derived>> m_work;

    QWidget *m_header = nullptr;
    SegmentedPicker *m_picker = nullptr;
    BrandLabel *m_empty = nullptr;
    QScrollArea *m_rowsArea = nullptr;
    QWidget *m_names = nullptr;
    QVBoxLayout *m_nameStack = nullptr;
    QScrollArea *m_chartArea = nullptr;
    QWidget *m_chartColumn = nullptr;
    TimelineAxis *m_axis = nullptr;
    TimelineChart *m_chart = nullptr;
    QScrollBar *m_sideways = nullptr;
};
