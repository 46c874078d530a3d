/*
 * Shows projects with dates as rows on a time axis inside a card, with their names in a column at
 * the left. A new project list or scale goes through rebuild(), which requests a model for the
 * projects, scale and current minute. take() then hands the finished model to the axis and chart,
 * refills the names, fits the height and emits rebuilt(). One outer area moves names and chart up
 * and down together, while a bar under the card mirrors the hidden sideways bar of the inner area.
 * The axis and chart point into the model that m_model keeps alive.
 */
#include "projects/ProjectTimelineStrip.h"

#include "kit/OneLineLabel.h"
#include "kit/PlainText.h"
#include "kit/BrandLabel.h"
#include "kit/SegmentedPicker.h"
#include "kit/ScrollingColumn.h"
#include "platform/Clock.h"
#include "projects/TimelineAxis.h"
#include "projects/TimelineChart.h"
#include "projects/TimelineTones.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The picker's segments follow this order, so an index maps straight to a scale and back. Month
// comes first because the picker starts at index 0 and m_scale starts at month.
constexpr TimelineModel::Scale kScales[] = {TimelineModel::Scale::month, TimelineModel::Scale::quarter,
                                            TimelineModel::Scale::year};

// One name beside its row: the status dot (never red) and the name on one line.
class NameRow : public QWidget
{
public:
    NameRow(const TimelineModel::Row &row, int height, QWidget *parent)
        : QWidget(parent)
        , m_name(OneLineLabel::flattened(row.project.name.isEmpty() ? u"Untitled"_s : row.project.name))
        , m_dot(timelineColor(row.statusTone))
    {
        setFixedHeight(height);
        // Screen readers get the start and target dates too, which the painted row leaves out.
        setAccessibleName(ProjectTimelineStrip::rowDescription(row.project));
        // Qt tooltips can take text for rich text, so the user's name goes through PlainText
        // first.
        setToolTip(PlainText::forAutoText(row.project.name));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dot);
        // The dot is centred on the row: at a height of 28 it spans 11 to 17. The text starts at
        // 12, which leaves 6 pixels between them.
        painter.drawEllipse(QRectF(0, height() / 2.0 - 3, 6, 6));
        painter.setFont(BrandFont::small());
        painter.setPen(BrandColor::muted().in(this));
        const QRect text = rect().adjusted(12, 0, -4, 0);
        // Names are the user's text: drawn as they are, cut at the end.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_name, Qt::ElideRight, text.width()));
    }

private:
    QString m_name;
    QColor m_dot;
};

QScrollArea *bareScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content keeps its own size instead of being fitted to the viewport, so a wider one gives
    // the horizontal bar a range.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->viewport()->setAutoFillBackground(false);
    area->setFocusPolicy(Qt::NoFocus); // a container: the keys reach its picker, not it
    return area;
}

QString dayText(const std::optional<QDateTime> &date)
{
    // Converted to local time before the day is taken: 23:30 UTC already belongs to the next day
    // at UTC+2.
    return date ? QLocale().toString(date->toLocalTime().date(), QLocale::ShortFormat) : u"no date"_s;
}

} // namespace

ProjectTimelineStrip::ProjectTimelineStrip(SessionLogService *logs, QWidget *parent)
    : CardFrame(14, 0.5, parent),
      m_model(std::make_shared<const TimelineModel>(QList<PlannedProject>(), Clock::now(), m_scale)),
      m_work(std::make_unique<CachedWork<Key, Derived>>(logs, u"timeline"_s, this,
                                                          [this](Derived model) { take(std::move(model)); }))
{
    setAccessibleName(u"Timeline"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop);
    m_header = buildHeader();
    column->addWidget(m_header);
    m_empty = new BrandLabel(u"Add a start or target date to a project to see it on the timeline."_s,
                             BrandFont::caption(), BrandColor::muted(), this);
    m_empty->setWordWrap(true);
    column->addWidget(m_empty);
    // Must run before the layout below is filled, because buildRows() also creates m_sideways.
    column->addWidget(buildRows());
    auto *under = new QHBoxLayout;
    // Indented by the width of the name column, so the bar sits under the chart it scrolls.
    under->setContentsMargins(int(TimelineModel::Layout{}.labelW), 0, 0, 0);
    under->addWidget(m_sideways);
    column->addLayout(under);
    take(m_model); // nothing to derive yet
}

ProjectTimelineStrip::~ProjectTimelineStrip() = default;

QWidget *ProjectTimelineStrip::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    QFont font = BrandFont::small();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    row->addWidget(new BrandLabel(u"TIMELINE"_s, font, BrandColor::hint(), header));
    row->addStretch(1);
    QStringList labels;
    for (TimelineModel::Scale scale : kScales)
        labels << TimelineModel::scaleName(scale);
    m_picker = new SegmentedPicker(u"Timeline scale"_s, labels, header);
    m_picker->setFixedWidth(220);
    m_picker->setCurrentIndex(0);
    // Safe to index directly: the picker has one segment per entry of kScales.
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) { setScale(kScales[index]); });
    row->addWidget(m_picker);
    return header;
}

QWidget *ProjectTimelineStrip::buildRows()
{
    // Up and down moves names and rows together; sideways moves only the inner area,
    // whose bar sits under the card so that it never scrolls out of reach.
    m_rowsArea = ScrollingColumn::create(this);
    m_rowsArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *timeline = new QWidget;
    auto *row = new QHBoxLayout(timeline);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignTop);

    m_names = new QWidget(timeline);
    m_nameStack = new QVBoxLayout(m_names);
    m_nameStack->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_names, 0, Qt::AlignTop);

    m_chartArea = bareScrollArea(timeline);
    m_chartArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chartArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chartColumn = new QWidget;
    auto *stack = new QVBoxLayout(m_chartColumn);
    stack->setContentsMargins(0, 0, 0, 0);
    // The column always takes the size its layout asks for, so it grows and shrinks with the axis
    // and chart although the scroll area does not resize it.
    stack->setSizeConstraint(QLayout::SetFixedSize);
    m_axis = new TimelineAxis(m_chartColumn);
    m_chart = new TimelineChart(m_chartColumn);
    stack->addWidget(m_axis);
    stack->addWidget(m_chart);
    m_chartArea->setWidget(m_chartColumn);
    m_chartColumn->setAutoFillBackground(false); // the scroll area turns it on: the card shows through
    row->addWidget(m_chartArea, 1, Qt::AlignTop);
    ScrollingColumn::setContent(m_rowsArea, timeline);

    m_sideways = new QScrollBar(Qt::Horizontal, this);
    m_sideways->setAccessibleName(u"Scroll the timeline sideways"_s);
    QScrollBar *inner = m_chartArea->horizontalScrollBar();
    // The inner bar is never shown, so its range and steps are copied to the visible one whenever
    // a new chart width or viewport width changes them.
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        m_sideways->setRange(min, max);
        m_sideways->setPageStep(inner->pageStep());
        m_sideways->setSingleStep(inner->singleStep());
        // isVisibleTo() asks whether the widget would show once the card does, so the answer also
        // holds before the card is on screen.
        const bool shown = max > min && m_rowsArea->isVisibleTo(this);
        if (shown != m_sideways->isVisibleTo(this)) {
            // The bar counts towards chromeHeight(), so the rows must be fitted again when it
            // comes or goes.
            m_sideways->setVisible(shown);
            fitRows();
        }
    });
    // The two bars drive each other. This ends by itself, since setValue() emits valueChanged only
    // when the value differs.
    connect(inner, &QScrollBar::valueChanged, m_sideways, &QScrollBar::setValue);
    connect(m_sideways, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    return m_rowsArea;
}

QString ProjectTimelineStrip::rowDescription(const PlannedProject &project)
{
    const QString name = project.name.isEmpty() ? u"Untitled"_s : project.name;
    // One arg() call with three texts replaces the markers in a single pass, so a project name
    // containing "%2" is left as typed.
    return u"%1, %2 \u2013 %3"_s.arg(name, dayText(project.startDate), dayText(project.targetDate));
}

void ProjectTimelineStrip::setProjects(const QList<PlannedProject> &projects)
{
    m_projects = projects;
    rebuild();
}

// Height does not affect the model, so a new limit refits the rows without deriving anything.
void ProjectTimelineStrip::setMaxHeight(double maxHeight)
{
    if (maxHeight == m_maxHeight)
        return;
    m_maxHeight = maxHeight;
    fitRows();
}

// The height of the card without its rows: margins, header and one gap, plus a second gap and the
// sideways bar while that is shown. The empty note is left out because fitRows() returns early
// when it shows.
int ProjectTimelineStrip::chromeHeight() const
{
    const auto *column = static_cast<const QVBoxLayout *>(layout());
    const QMargins margins = column->contentsMargins();
    int chrome = margins.top() + margins.bottom() + m_header->sizeHint().height() + column->spacing();
    if (m_sideways->isVisibleTo(this))
        chrome += column->spacing() + m_sideways->sizeHint().height();
    return chrome;
}

void ProjectTimelineStrip::fitRows()
{
    if (m_model->dated().isEmpty())
        return;
    // The rows get what the limit leaves after the card's own parts, scroll bar
    // included, in whole rows, and never fewer than two so the scroll bar has room.
    const TimelineModel::Layout &l = m_model->layout();
    const double pitch = l.rowH + l.rowGap;
    const int rows = int(m_model->dated().size());
    const int fitting = int(std::floor((m_maxHeight - chromeHeight() - l.headerH + l.rowGap) / pitch));
    // At least one row exists here, so the lower bound never exceeds the upper. A limit still at 0
    // gives a negative fit and ends at two rows, or at one if there is just one.
    const int shown = std::clamp(fitting, std::min(rows, 2), rows);
    // n rows have n - 1 gaps between them, so the last pitch gives its gap back. With a header of
    // 24, a gap of 6 and rows of 28, three rows take 24 + 6 + 3 * 34 - 6 = 126.
    m_rowsArea->setFixedHeight(int(std::ceil(l.headerH + l.rowGap + shown * pitch - l.rowGap)));
}

void ProjectTimelineStrip::setScale(TimelineModel::Scale scale)
{
    // Moves the picker as well when the scale is set from code; quarter gives index 1. Each scale
    // passed in must be listed in kScales.
    m_picker->setCurrentIndex(int(std::find(std::begin(kScales), std::end(kScales), scale) - std::begin(kScales)));
    if (scale == m_scale)
        return;
    m_scale = scale;
    rebuild();
}

void ProjectTimelineStrip::rebuild()
{
    // Positions hold for the minute: a new screen over the same projects finds them ready.
    QDateTime now = Clock::now();
    // Dropping the seconds keeps the key equal within a minute: 14:05:37 becomes 14:05:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    Key key{m_projects, m_scale, now};
    // The work reads its own copy of the key and no member, so it can run on a worker while the
    // strip's projects or scale change.
    m_work->request(key, [key] { return std::make_shared<const TimelineModel>(key.projects, key.now, key.scale); });
}

void ProjectTimelineStrip::take(Derived model)
{
    // The chart and axis point at the model: hand them the new one before the old goes.
    m_axis->setModel(model.get());
    m_chart->setModel(model.get());
    m_model = std::move(model);

    const bool empty = m_model->dated().isEmpty();
    m_empty->setVisible(empty);
    m_rowsArea->setVisible(!empty);
    if (empty) {
        // Without dated projects the sizes below are not needed, but listeners still hear that the
        // new model is in place.
        m_sideways->hide();
        Q_EMIT rebuilt();
        return;
    }
    const TimelineModel::Layout &layout = m_model->layout();
    m_chartColumn->layout()->setSpacing(int(layout.rowGap));
    // The inner area is as tall as all its rows, so scrolling up and down is left to the outer
    // one.
    m_chartArea->setFixedHeight(int(std::ceil(layout.headerH + layout.rowGap + m_model->rowsHeight())));
    rebuildNames();
    fitRows();
    QScrollBar *inner = m_chartArea->horizontalScrollBar();
    // take() hides the bar for an empty model, and an unchanged range sends no rangeChanged when
    // rows return, so its visibility is set here too.
    m_sideways->setVisible(inner->maximum() > inner->minimum());
    Q_EMIT rebuilt();
}

void ProjectTimelineStrip::rebuildNames()
{
    while (QLayoutItem *item = m_nameStack->takeAt(0)) {
        // takeAt() hands over the item but deleting it leaves its widget alive, so both are
        // deleted. For the spacer widget() is null, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    const TimelineModel::Layout &layout = m_model->layout();
    m_names->setFixedWidth(int(layout.labelW));
    m_nameStack->setSpacing(int(layout.rowGap));
    // A spacer takes no layout spacing after it: the gap under the axis is added here.
    m_nameStack->addSpacing(int(layout.headerH + layout.rowGap));
    // Rows of rowH with rowGap between them use the same layout figures as the chart, which keeps
    // names and bars level.
    for (const TimelineModel::Row &row : m_model->rows())
        m_nameStack->addWidget(new NameRow(row, int(layout.rowH), m_names));
}
