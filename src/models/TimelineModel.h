#pragma once

#include "data/PlannedProject.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The fixed sizes of the timeline, in pixels.
struct TimelineLayout
{
    double labelW = 150; // the name column
    double rowH = 22;
    double rowGap = 7; // between rows, and between the axis and the first row
    double headerH = 20; // the month axis
    double chromeH = 74; // what the card around the rows takes from its height limit
};

// The month axis of the planned projects: which projects get a row, the month
// columns, where a date lies on the axis and what each row draws. Built once per
// list, scale and moment; painting only reads it. Dates are local time.
class TimelineModel
{
public:
    enum class Scale { month, quarter, year };

    using Layout = TimelineLayout;

    // How a row colours itself.
    enum class Tone { upcoming, inProgress, completed, overdue };

    // One row as drawn, positions already on the axis.
    struct Row
    {
        PlannedProject project;
        Tone statusTone = Tone::upcoming; // the name dot never turns red
        Tone tone = Tone::upcoming;
        bool completed = false;
        // Month and Quarter: a bar from barX, or one marker.
        enum class Shape { bar, hollowMarker, solidMarker } shape = Shape::bar;
        double barX = 0;
        double barW = 0;
        double markerX = 0;
        // Year: the filled month columns, first to last inclusive.
        int firstActive = 0;
        int lastActive = -1;
    };

    static constexpr int kClampMonths = 600; // 50 years either side of the current month

    TimelineModel(const QList<PlannedProject> &projects, const QDateTime &now, Scale scale = Scale::month,
                  Layout layout = {});

    static QString scaleName(Scale scale);
    static double columnWidth(Scale scale);
    static QDateTime earliest(const PlannedProject &project);
    static QDateTime startOfMonth(const QDateTime &date);
    // English labels whatever the user's language: "Jan '25" in Month and Quarter for
    // January, else the month alone; Year shows the month alone.
    static QString monthLabel(const QDate &month);
    static QString monthShort(const QDate &month);
    static double scrollH(int rows, double maxHeight, const Layout &layout = {});

    Scale scale() const { return m_scale; }
    double colW() const { return columnWidth(m_scale); }
    const Layout &layout() const { return m_layout; }
    const QList<PlannedProject> &dated() const { return m_dated; }
    const QList<Row> &rows() const { return m_rows; }
    QDateTime rangeStart() const { return m_months.isEmpty() ? QDateTime() : m_months.first(); }
    const QList<QDateTime> &months() const { return m_months; }
    double chartWidth() const { return m_months.size() * colW(); }
    double rowsHeight() const;
    double scrollH(double maxHeight) const { return scrollH(int(m_dated.size()), maxHeight, m_layout); }

    double x(const QDateTime &date) const;
    bool isOverdue(const PlannedProject &project) const;
    bool active(const PlannedProject &project, int monthIndex) const;
    // The column of the current month, or -1.
    int currentMonthIndex() const { return m_currentMonth; }
    double todayX() const { return x(m_now); }
    QString axisLabel(int monthIndex) const;

private:
    int columnOf(const QDateTime &date) const; // -1 before the first, size() after the last
    Row makeRow(const PlannedProject &project) const;

    QDateTime m_now;
    Scale m_scale;
    Layout m_layout;
    QList<PlannedProject> m_dated;
    QList<QDateTime> m_months;
    QList<Row> m_rows;
    int m_currentMonth = -1;
};
