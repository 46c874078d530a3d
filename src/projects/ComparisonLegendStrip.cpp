#include "projects/ComparisonLegendStrip.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "models/ComparisonChartModel.h"
#include "projects/ComparisonLegendEntry.h"
#include "style/BrandColor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSpacing = 12;
constexpr int kFadeWidth = 28;
// One notch of the wheel or one arrow key moves this far.
constexpr int kStep = 40;

// The fades and the focus ring, over the entries: it takes no clicks or turns.
class StripEdges : public QWidget
{
public:
    explicit StripEdges(ComparisonLegendStrip *strip) : QWidget(strip), m_strip(strip)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The legend lies on the board's own background: fading to it hides the cut.
        const QColor bg = BrandColor::bg().in(this);
        QColor clear = bg;
        clear.setAlpha(0);
        const auto fade = [&](int from, int to) {
            QLinearGradient gradient(from, 0, to, 0);
            gradient.setColorAt(0, clear);
            gradient.setColorAt(1, bg);
            p.fillRect(QRect(std::min(from, to), 0, kFadeWidth, height()), gradient);
        };
        if (m_strip->moreBefore())
            fade(kFadeWidth, 0);
        if (m_strip->moreAfter())
            fade(width() - kFadeWidth, width());
        if (FocusRing::shows(m_strip)) {
            p.setRenderHint(QPainter::Antialiasing);
            FocusRing::paint(p, QRectF(rect()), 4);
        }
    }

private:
    ComparisonLegendStrip *m_strip;
};

} // namespace

ComparisonLegendStrip::ComparisonLegendStrip(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    // A reader that lands on it hears a list of names, not an unnamed region.
    AccessibleRole::set(this, QAccessible::List);
    setAccessibleName(u"Applications"_s);
    setFixedHeight(int(ComparisonChartMetrics::kLegendHeight));
    m_content = new QWidget;
    m_row = new QHBoxLayout(m_content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kSpacing);
    setWidget(m_content);
    m_content->setAutoFillBackground(false); // the scroll area turns it on
    horizontalScrollBar()->setSingleStep(kStep);
    m_fade = new StripEdges(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fade, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ComparisonLegendStrip::follow);
    follow();
}

void ComparisonLegendStrip::setApps(const QStringList &apps, const AppColorFn &color)
{
    if (apps == m_apps)
        return;
    m_apps = apps;
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &app : apps) {
        auto *entry = new ComparisonLegendEntry(app, color, m_content);
        m_row->addWidget(entry);
        entry->show(); // a child added to a shown parent stays hidden unless told
    }
    m_content->adjustSize();
    follow();
}

bool ComparisonLegendStrip::moreBefore() const
{
    return horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
}

bool ComparisonLegendStrip::moreAfter() const
{
    return horizontalScrollBar()->value() < horizontalScrollBar()->maximum();
}

void ComparisonLegendStrip::follow()
{
    // A strip with nothing hidden is no stop on the way through the board.
    const bool scrolls = horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum();
    setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    m_fade->setGeometry(viewport()->geometry());
    m_fade->raise();
    m_fade->update();
}

void ComparisonLegendStrip::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = horizontalScrollBar();
    if (bar->maximum() <= bar->minimum()) {
        event->ignore();
        return;
    }
    // Either axis moves the line: most wheels only turn up and down, and Shift swaps
    // the axes on some desktops but not on others.
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    int delta = 0;
    if (!pixels.isNull())
        delta = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
    else
        delta = (std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y()) * kStep / 120;
    const int before = bar->value();
    bar->setValue(before - delta);
    // At an end, the turn goes on to what lies under the strip.
    event->setAccepted(bar->value() != before);
}

void ComparisonLegendStrip::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Left:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ComparisonLegendStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    follow();
}

bool ComparisonLegendStrip::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        m_fade->setGeometry(viewport()->geometry());
    return QScrollArea::viewportEvent(event);
}

void ComparisonLegendStrip::focusInEvent(QFocusEvent *event)
{
    QScrollArea::focusInEvent(event);
    m_fade->update();
}

void ComparisonLegendStrip::focusOutEvent(QFocusEvent *event)
{
    QScrollArea::focusOutEvent(event);
    m_fade->update();
}
