#pragma once

#include "models/ComparisonChartModel.h"
#include "models/CachedWork.h"
#include "projects/BoardAppColor.h"

#include <QWidget>
#include <functional>
#include <memory>

class ArrowStops;
class OneLineLabel;
class QHBoxLayout;
class ComparisonLegendStrip;
class TextButton;

// One bar per project on a common time scale, split by application, with the project's
// name as a button, the scale line and a legend (see takeFooter). Pointing at a segment shows a painted
// tooltip; clicking a name hands the project's id back. It reads and writes nothing.
class ProjectComparisonChart : public QWidget
{
    Q_OBJECT
public:
    // With `logs`, the layout is derived on its workers; without, at once.
    ProjectComparisonChart(AppColorFn appColor, std::function<void(const QString &id)> onSelect,
                           SessionLogService *logs = nullptr, QWidget *parent = nullptr);
    ~ProjectComparisonChart() override;

    void setRows(const QList<ComparisonRow> &rows);
    // A layout is on its way.
    bool busy() const { return m_deriveDue || m_work->busy(); }

    // What a layout is derived from.
    struct Key
    {
        QList<ComparisonRow> rows;
        double width = 0;

        bool operator==(const Key &) const = default;
    };

Q_SIGNALS:
    // A new layout is in place, and the chart's height may have changed with it.
    void laidOut();

public:
    const ComparisonChartModel &model() const { return m_model; }
    QList<TextButton *> nameButtons() const { return m_names.mid(0, std::min(m_names.size(), m_model.layout().size())); }
    ComparisonLegendStrip *legendArea() const { return m_legendArea; }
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ComparisonTooltipOverlay;
    void derive();
    void deriveSoon();
    void take(ComparisonChartModel next);
    void syncNames();
    TextButton *makeNameButton(qsizetype index);
    void syncLegend();
    void placeChildren();
    void pointAt(std::optional<std::pair<qsizetype, qsizetype>> hit);
    void hoverChanged();
    void paintTooltip(QPainter &p) const;

    ComparisonChartModel m_model;
    Key m_wanted; // the latest asked for, which m_model shows once it arrives
    AppColorFn m_appColor;
    std::function<void(const QString &)> m_onSelect;
    static constexpr qsizetype kButtonsPerTurn = 10;
    // The rows' names, one Tab stop with the arrows between them. The first is made
    // with the chart, so the stop sits in reading order, before the columns.
    QList<TextButton *> m_names;
    ArrowStops *m_nameStops;
    bool m_sliced = false; // layouts come from a worker
    bool m_moreNamesDue = false;
    bool m_deriveDue = false; // a new width waits for the layout to settle
    QWidget *m_footer;
    OneLineLabel *m_scale;
    bool m_footerTaken = false;
    ComparisonLegendStrip *m_legendArea;
    QWidget *m_overlay;
    std::optional<std::pair<QString, QString>> m_pointer; // row id and app under the pointer
    std::unique_ptr<CachedWork<Key, ComparisonChartModel>> m_work;
    QRectF m_tooltipRect;
    QString m_tooltipText;
};
