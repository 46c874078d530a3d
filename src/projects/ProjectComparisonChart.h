#pragma once

#include "models/ComparisonChartModel.h"
#include "projects/BoardAppColor.h"

#include <QWidget>
#include <functional>

class OneLineLabel;
class QHBoxLayout;
class QScrollArea;
class TextButton;

// One bar per project on a common time scale, split by application, with the project's
// name as a button, the scale line and a legend (see takeFooter). Pointing at a segment shows a painted
// tooltip; clicking a name hands the project's id back. It reads and writes nothing.
class ProjectComparisonChart : public QWidget
{
    Q_OBJECT
public:
    ProjectComparisonChart(AppColorFn appColor, std::function<void(const QString &id)> onSelect,
                           QWidget *parent = nullptr);

    void setRows(const QList<ComparisonRow> &rows);
    const ComparisonChartModel &model() const { return m_model; }
    QList<TextButton *> nameButtons() const { return m_names; }
    QScrollArea *legendArea() const { return m_legendArea; }
    // The scale line and the legend, drawn under the bars. The board takes them out to
    // lay them under the part that scrolls; the chart then covers the bars only. The
    // caller owns what it takes.
    QWidget *takeFooter();
    QWidget *footer() const { return m_footer; }
    QWidget *tooltipOverlay() const { return m_overlay; }
    // Where the tooltip is painted, its shadow left out; empty while none shows.
    QRectF tooltipRect() const { return m_tooltipRect; }
    QString tooltipText() const { return m_tooltipText; }

    static QString emptyText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class ComparisonTooltipOverlay;
    void syncNames();
    void syncLegend();
    void placeChildren();
    void pointAt(std::optional<std::pair<qsizetype, qsizetype>> hit);
    void hoverChanged();
    void paintTooltip(QPainter &p) const;

    ComparisonChartModel m_model;
    AppColorFn m_appColor;
    std::function<void(const QString &)> m_onSelect;
    QList<TextButton *> m_names;
    QStringList m_legendShown;
    QWidget *m_footer;
    OneLineLabel *m_scale;
    bool m_footerTaken = false;
    QScrollArea *m_legendArea;
    QWidget *m_legendContent;
    QHBoxLayout *m_legendRow;
    QWidget *m_overlay;
    std::optional<std::pair<QString, QString>> m_pointer; // row id and app under the pointer
    QRectF m_tooltipRect;
    QString m_tooltipText;
};
