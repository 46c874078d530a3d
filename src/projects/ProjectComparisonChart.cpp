#include "projects/ProjectComparisonChart.h"

#include "data/DurationText.h"
#include "kit/ArrowStops.h"
#include "kit/KeptFocus.h"
#include "kit/OneLineLabel.h"
#include "projects/ComparisonLegendEntry.h"
#include "projects/ComparisonLegendStrip.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr double kShadowReach = 6; // blur radius and offset of the tooltip's shadow
QFont nameFont() { return BrandFont::system(12, QFont::Medium); }
QFont totalFont() { return BrandFont::system(11); }
QFont scaleFont() { return BrandFont::system(9); }
QFont tooltipFont() { return BrandFont::system(10, QFont::Medium); }
} // namespace

// Spans the whole chart above everything else, so a tooltip can cover the name line of
// the row above its bar; the pointer passes through it.
class ComparisonTooltipOverlay : public QWidget
{
public:
    explicit ComparisonTooltipOverlay(ProjectComparisonChart *chart) : QWidget(chart), m_chart(chart)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_chart->paintTooltip(p);
    }

private:
    ProjectComparisonChart *m_chart;
};

ProjectComparisonChart::ProjectComparisonChart(AppColorFn appColor, std::function<void(const QString &)> onSelect,
                                               SessionLogService *logs, QWidget *parent)
    : QWidget(parent), m_appColor(std::move(appColor)), m_onSelect(std::move(onSelect)),
      m_work(std::make_unique<CachedWork<Key, ComparisonChartModel>>(
          logs, u"comparison"_s, this, [this](ComparisonChartModel next) { take(std::move(next)); }))
{
    m_sliced = logs != nullptr;
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(u"Project comparison"_s);

    m_footer = new QWidget(this);
    // The legend takes the wheel and keys; the pointer on its way there leaves the bars.
    m_footer->installEventFilter(this);
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(int(ComparisonChartMetrics::kBlockSpacing));
    m_scale = new OneLineLabel(QString(), scaleFont(), Ink::of(BrandColor::hint()), m_footer);
    m_scale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_scale->setFixedHeight(int(ComparisonChartMetrics::kScaleLineHeight));
    // Nothing in the scale line is pointed at: over the chart, the pointer stays the chart's.
    m_scale->setAttribute(Qt::WA_TransparentForMouseEvents);
    footer->addWidget(m_scale);
    m_legendArea = new ComparisonLegendStrip(m_footer);
    footer->addWidget(m_legendArea);
    m_footer->hide();

    m_overlay = new ComparisonTooltipOverlay(this);
    m_nameStops = new ArrowStops(this);
    m_names.append(makeNameButton(0));
    m_names.constFirst()->hide();
    m_wanted.width = width();
    m_model.setWidth(m_wanted.width);
    setFixedHeight(sizeHint().height());
}

QString ProjectComparisonChart::emptyText()
{
    return u"No tracked time in any project yet."_s;
}

ProjectComparisonChart::~ProjectComparisonChart() = default;

void ProjectComparisonChart::setRows(const QList<ComparisonRow> &rows)
{
    if (rows == m_wanted.rows)
        return;
    m_wanted.rows = rows;
    setFixedHeight(sizeHint().height());
    deriveSoon();
}

void ProjectComparisonChart::deriveSoon()
{
    if (!m_sliced) {
        derive();
        return;
    }
    // New rows and a layout settling around them pass through several widths, one for
    // each scroll bar that comes: only the last is derived, in the next round of posted
    // events, so a width held for a moment never takes the cache's one place from the
    // width that stays.
    if (std::exchange(m_deriveDue, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_deriveDue = false;
            derive();
        },
        Qt::QueuedConnection);
}

void ProjectComparisonChart::derive()
{
    m_work->request(m_wanted, [key = m_wanted] { return ComparisonChartModel::built(key.rows, key.width); });
}

void ProjectComparisonChart::take(ComparisonChartModel next)
{
    m_model.take(std::move(next));
    syncNames();
    syncLegend();
    m_scale->setText(m_model.scaleText());
    placeChildren();
    // The hover outlives new rows; its tooltip shows only while its row is drawn.
    hoverChanged();
    setFixedHeight(sizeHint().height());
    update();
    Q_EMIT laidOut();
}

void ProjectComparisonChart::syncNames()
{
    const QList<ChartRowLayout> &layout = m_model.layout();
    // A project gone from the chart may take the name button that has the keyboard.
    const KeptFocus focus(m_names);
    while (m_names.size() > std::max<qsizetype>(layout.size(), 1))
        delete m_names.takeLast();
    // Layouts derived on a worker get their new name buttons a few per turn while the
    // chart is in sight: a first layout of fifty projects made at once held the UI
    // thread for 30 ms. Out of sight they cost no showing and no paint, and come at once.
    qsizetype room = m_sliced && isVisible() ? kButtonsPerTurn : layout.size();
    while (m_names.size() < layout.size() && room-- > 0)
        m_names.append(makeNameButton(m_names.size()));
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (i < layout.size()) {
            m_names[i]->setText(layout[i].title);
            m_names[i]->setAccessibleName(layout[i].title + u", "_s + layout[i].totalText);
        }
        m_names[i]->setVisible(i < layout.size());
    }
    focus.handBack(m_names);
    if (m_names.size() < layout.size() && !m_moreNamesDue) {
        m_moreNamesDue = true;
        QTimer::singleShot(0, this, [this] {
            m_moreNamesDue = false;
            syncNames();
            placeChildren();
        });
    }
}

TextButton *ProjectComparisonChart::makeNameButton(qsizetype index)
{
    auto *button = new TextButton(QString(), this);
    button->setTextFont(nameFont());
    button->setInk(Ink::of(BrandColor::text()));
    // The row is looked up when clicked, so a reused button always names its current row.
    connect(button, &QAbstractButton::clicked, this, [this, index] {
        if (index < m_model.rows().size() && m_onSelect)
            m_onSelect(m_model.rows()[index].id);
    });
    m_overlay->raise();
    m_nameStops->add(button);
    // The legend lies under the rows, so it is read after them.
    QWidget::setTabOrder(button, m_legendArea);
    return button;
}

void ProjectComparisonChart::syncLegend()
{
    m_footer->setVisible(!m_model.rows().isEmpty());
    m_legendArea->setApps(m_model.legend(), m_appColor);
}

void ProjectComparisonChart::placeChildren()
{
    const int w = width();
    const QFontMetrics totals(totalFont());
    const QList<ChartRowLayout> &layout = m_model.layout();
    for (qsizetype i = 0; i < layout.size() && i < m_names.size(); ++i) {
        const int totalWidth = totals.horizontalAdvance(layout[i].totalText);
        const int available = std::max(0, w - totalWidth - 8);
        const int nameWidth = std::min(available, m_names[i]->sizeHint().width());
        m_names[i]->setGeometry(0, int(layout[i].top), nameWidth, int(ComparisonChartMetrics::kNameLineHeight));
    }
    if (!m_footerTaken)
        m_footer->setGeometry(0, int(m_model.scaleLineTop()), w, int(std::ceil(m_model.height() - m_model.scaleLineTop())));
    m_overlay->setGeometry(rect());
    m_overlay->raise();
}

QSize ProjectComparisonChart::sizeHint() const
{
    // Under the board the bars take their height from the rows as soon as they are
    // known: the slot around them then settles its scroll bar, and the chart its
    // width, before the layout for that width is derived.
    if (m_footerTaken && !m_wanted.rows.isEmpty())
        return {400, int(std::ceil(ComparisonChartModel::scaleLineTopFor(m_wanted.rows.size())))};
    return {400, int(std::ceil(m_model.height()))};
}

QWidget *ProjectComparisonChart::takeFooter()
{
    m_footerTaken = true;
    m_footer->setParent(nullptr);
    setFixedHeight(sizeHint().height());
    return m_footer;
}

QSize ProjectComparisonChart::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void ProjectComparisonChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (double(width()) == m_wanted.width)
        return;
    m_wanted.width = width();
    deriveSoon();
}

void ProjectComparisonChart::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_model.rows().isEmpty()) {
        // Rows whose layout is still on its way are not "no tracked time".
        if (!m_wanted.rows.isEmpty())
            return;
        p.setFont(BrandFont::caption());
        p.setPen(BrandColor::muted().in(this));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, emptyText());
        return;
    }
    const double w = m_model.width();
    if (w <= 0)
        return;
    QHash<QString, QColor> colors; // each application's colour looked up once a paint
    const auto colorOf = [&](const QString &app) {
        auto it = colors.constFind(app);
        if (it == colors.cend())
            it = colors.insert(app, m_appColor ? m_appColor(app, this) : BrandColor::hint().in(this));
        return *it;
    };
    const QColor track = BrandColor::panel2().in(this);
    const QColor muted = BrandColor::muted().in(this);
    const QRectF dirty = QRectF(event->rect());
    p.setFont(totalFont());
    for (const ChartRowLayout &block : m_model.layout()) {
        const QRectF blockRect(0, block.top, w,
                               ComparisonChartMetrics::kNameLineHeight + ComparisonChartMetrics::kNameToBar
                                   + ComparisonChartMetrics::kBarHeight);
        if (!blockRect.intersects(dirty))
            continue;
        p.setPen(muted);
        p.drawText(QRectF(0, block.top, w, ComparisonChartMetrics::kNameLineHeight), Qt::AlignRight | Qt::AlignVCenter,
                   block.totalText);
        const QRectF bar(0, block.barTop, w, ComparisonChartMetrics::kBarHeight);
        QPainterPath shape;
        shape.addRoundedRect(bar, 3, 3);
        p.fillPath(shape, track);
        p.save();
        p.setClipPath(shape);
        for (const ChartSegmentBox &box : block.boxes)
            p.fillRect(QRectF(box.x, block.barTop, box.width, ComparisonChartMetrics::kBarHeight), colorOf(box.app));
        p.restore();
    }
}

void ProjectComparisonChart::mouseMoveEvent(QMouseEvent *event)
{
    pointAt(m_model.hit(event->position()));
    QWidget::mouseMoveEvent(event);
}

bool ProjectComparisonChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_footer && event->type() == QEvent::Enter)
        pointAt(std::nullopt);
    return QWidget::eventFilter(watched, event);
}

void ProjectComparisonChart::leaveEvent(QEvent *event)
{
    pointAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void ProjectComparisonChart::pointAt(std::optional<std::pair<qsizetype, qsizetype>> hit)
{
    std::optional<std::pair<QString, QString>> now;
    if (hit) {
        const ChartRowLayout &block = m_model.layout()[hit->first];
        now = std::pair{block.row.id, block.boxes[hit->second].app};
    }
    if (now == m_pointer)
        return;
    const auto before = m_pointer;
    m_pointer = now;
    // Enter the new segment before leaving the old one: the leave then finds the hover
    // naming another segment and keeps it, so the tooltip never blinks.
    bool changed = hit && m_model.enter(hit->first, hit->second);
    if (before)
        changed = m_model.leave(before->first, before->second) || changed;
    if (changed)
        hoverChanged();
}

void ProjectComparisonChart::hoverChanged()
{
    const QRectF old = m_tooltipRect;
    m_tooltipRect = QRectF();
    m_tooltipText.clear();
    const auto &hover = m_model.hover();
    if (const auto topLeft = m_model.tooltipTopLeft(); hover && topLeft) {
        m_tooltipText = hover->app + u" \u00B7 "_s + formatHM(hover->seconds);
        const QFontMetricsF metrics(tooltipFont());
        const double textWidth = std::ceil(metrics.horizontalAdvance(m_tooltipText));
        const double textHeight = std::ceil(metrics.height());
        m_tooltipRect = QRectF(*topLeft, QSizeF(7 + 7 + 5 + textWidth + 7, 4 + std::max(7.0, textHeight) + 4));
    }
    if (old == m_tooltipRect)
        return;
    // Only the old and the new tooltip's areas are repainted.
    const double m = kShadowReach + 1;
    if (!old.isEmpty())
        m_overlay->update(old.adjusted(-m, -m, m, m).toAlignedRect());
    if (!m_tooltipRect.isEmpty())
        m_overlay->update(m_tooltipRect.adjusted(-m, -m, m, m).toAlignedRect());
}

void ProjectComparisonChart::paintTooltip(QPainter &p) const
{
    const auto &hover = m_model.hover();
    if (m_tooltipRect.isEmpty() || !hover)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // A soft shadow by hand: black at 30 % spread over a few widening, fainter outlines.
    const QRectF shadow = m_tooltipRect.translated(0, 1);
    constexpr int kLayers = 4;
    for (int i = kLayers; i >= 1; --i) {
        QPainterPath layer;
        layer.addRoundedRect(shadow.adjusted(-i, -i, i, i), 6 + i, 6 + i);
        p.fillPath(layer, QColor(0, 0, 0, int(0.30 * 255 / (kLayers + 1))));
    }
    QPainterPath box;
    box.addRoundedRect(m_tooltipRect, 6, 6);
    p.fillPath(box, BrandColor::panel().in(this));
    QPainterPath edge;
    edge.addRoundedRect(m_tooltipRect.adjusted(0.25, 0.25, -0.25, -0.25), 5.75, 5.75);
    p.strokePath(edge, QPen(BrandColor::border().in(this), 0.5));
    const double midY = m_tooltipRect.center().y();
    QPainterPath swatch;
    swatch.addRoundedRect(QRectF(m_tooltipRect.left() + 7, midY - 3.5, 7, 7), 2, 2);
    p.fillPath(swatch, m_appColor ? m_appColor(hover->app, this) : BrandColor::hint().in(this));
    p.setFont(tooltipFont());
    p.setPen(BrandColor::text().in(this));
    p.drawText(QRectF(m_tooltipRect.left() + 7 + 7 + 5, m_tooltipRect.top(), m_tooltipRect.width() - 19,
                      m_tooltipRect.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_tooltipText);
}
