/*
 * Runs a field of drifting orbs, joining the simulation, the mouse and painting. The ticker calls
 * advanceBy(), which steps the physics, repaints where the drawn boxes differ, then either rests
 * the ticker or sets how many steps the next wake-up takes. Changes from outside and from the
 * mouse end in wake(), because a resting ticker would otherwise leave them without effect. Node
 * positions are fractions of currentRect(), which depends on field size, selection and width mode,
 * so a change to one of these moves every orb. toggle() hides that jump behind a glide that
 * drawnCenter() and paintEvent() add on top of the simulated positions.
 */
#include "dashboard/OrbFieldView.h"

#include "dashboard/CompanionTexts.h"
#include "dashboard/DashboardMotion.h"
#include "dashboard/OrbFieldAccessible.h"
#include "dashboard/OrbFieldTicker.h"
#include "dashboard/OrbPainter.h"
#include "dashboard/YourTimeTexts.h"
#include "data/DurationText.h"
#include "platform/MonotonicClock.h"
#include "platform/MotionPreferences.h"
#include "platform/SceneActivity.h"
#include "style/AppAppearance.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>

namespace {
constexpr double kStep = OrbSimulation::kStep;
}

OrbFieldView::OrbFieldView(const OrbFieldEnvironment &environment, QWidget *parent)
    : QWidget(parent), m_env(environment)
{
    OrbFieldAccessible::install();
    setAccessibleName(QStringLiteral("Floating orbs"));
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ticker = new OrbFieldTicker(m_env.clock, this, [this](int steps) { advanceBy(steps); });
    m_flip = new QVariantAnimation(this);
    m_flip->setStartValue(1.0);
    m_flip->setEndValue(0.0);
    m_flip->setDuration(int(kFlipSeconds * 1000));
    m_flip->setEasingCurve(DashboardMotion::easeOut());
    // Progress runs from 1 (old place) to 0 (new place). Every orb may be gliding, so the whole
    // widget is repainted.
    connect(m_flip, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_flipProgress = value.toDouble();
        update();
    });
    // Reached only when the glide runs to its end; stopping it early does not emit finished, so
    // toggle() clears the same state itself.
    connect(m_flip, &QVariantAnimation::finished, this, [this] {
        m_flipOffsets.clear();
        m_flipScales.clear();
        m_flipProgress = 0;
        update();
    });
    // Reduced motion feeds frozen(), so a change can both stop drifting and set a resting field
    // going again.
    connect(&m_env.motion, &MotionPreferences::changed, this, [this] {
        update();
        wake();
    });
    connect(&m_env.scene, &SceneActivity::changed, this, &OrbFieldView::wake);
    m_env.motion.start();
}

OrbFieldView::~OrbFieldView() = default;

// A selection takes the card's room off the right side when wide and off the bottom otherwise,
// with a gap of 18 or 14 px. The orbs keep at least 80 px in that direction, even if they then
// reach under the card. A size of 1 px or less, or one not yet known, gives an empty rectangle,
// which callers treat as nothing to lay out.
QRectF OrbFieldView::fieldRect(const QSizeF &size, bool selected, bool wide)
{
    if (!(size.width() > 1) || !(size.height() > 1))
        return {};
    if (!selected)
        return QRectF(QPointF(0, 0), size);
    if (wide)
        return QRectF(0, 0, std::max(size.width() - YourTimeTexts::kCardWidth - 18, 80.0), size.height());
    return QRectF(0, 0, size.width(), std::max(size.height() - YourTimeTexts::kOrbCardHeight - 14, 80.0));
}

QString OrbFieldView::preview(const TimeEntity &entity, qint64 periodTotal)
{
    return entity.name + QStringLiteral(" \u00B7 ") + formatHM(entity.seconds) + QStringLiteral(" \u00B7 ")
        + QString::number(CompanionTexts::percent(entity.seconds, periodTotal)) + QStringLiteral("% \u00B7 ")
        + QString::number(entity.sessionCount) + QStringLiteral(" session")
        + (entity.sessionCount == 1 ? QString() : QStringLiteral("s"));
}

// Frozen stops the drift only: step() still resolves collisions and clamps, so overlaps go on
// being settled until nothing moves.
bool OrbFieldView::frozen() const
{
    return m_paused || m_env.motion.reduceMotion() || !m_env.scene.active();
}

QRectF OrbFieldView::currentRect() const
{
    return fieldRect(m_fieldSize, m_selected.has_value(), m_wide);
}

// Puts orbs in valid places at once, without waiting for a tick. The second clamp is needed
// because resolving collisions can push an orb back over the edge.
void OrbFieldView::settle(const QRectF &rect)
{
    if (!(rect.width() > 1) || !(rect.height() > 1))
        return;
    m_sim.recomputeGeometry(rect);
    m_sim.clamp(rect);
    m_sim.resolveCollisions(rect, m_selected, 8);
    m_sim.clamp(rect);
}

void OrbFieldView::setEntities(const QList<TimeEntity> &entities, qint64 periodTotal)
{
    // Stored before the comparison: the total can change while the entities stay equal, and the
    // previews are worked out from it.
    m_periodTotal = periodTotal;
    if (entities == m_entities) {
        update();
        return;
    }
    m_entities = entities;
    // Sprite::fits() compares radius, selection, appearance and pixel ratio but not colour,
    // initials or apps, so images of changed entities have to be dropped here.
    m_sprites.clear();
    m_byId.clear();
    for (const TimeEntity &e : entities)
        m_byId.insert(e.id, e);
    // Before the first show there is no field size to lay out in; showEvent() then syncs whatever
    // entities are held by that time.
    if (m_appeared) {
        m_sim.sync(m_entities);
        settle(currentRect());
    }
    update();
    wake();
}

// Only records the selection. The next step recomputes the geometry in the new rectangle, with no
// glide. An id equal to the current one returns early, so a listener may hand back the id toggle()
// has just announced without disturbing its glide.
void OrbFieldView::setSelectedId(const std::optional<QString> &id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    update();
    wake();
}

void OrbFieldView::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    wake();
}

void OrbFieldView::setWide(bool wide)
{
    m_wide = wide;
    update();
    wake();
}

void OrbFieldView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_appeared)
        return;
    m_fieldSize = size();
    settle(currentRect());
    wake();
}

void OrbFieldView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first show alone fills the simulation; later shows keep the orbs where they were.
    if (!m_appeared) {
        m_appeared = true;
        m_fieldSize = size();
        m_sim.sync(m_entities);
        settle(currentRect());
    }
    m_ticker->watchWindow();
    wake();
}

void OrbFieldView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_ticker->refresh();
}

void OrbFieldView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_ticker->refresh();
}

void OrbFieldView::wake()
{
    m_ticker->wake();
}

bool OrbFieldView::ticking() const { return m_ticker->running(); }
int OrbFieldView::timerFires() const { return m_ticker->fires(); }
int OrbFieldView::stepsPerWake() const { return m_ticker->stepsPerWake(); }

// Runs a batch of steps and repaints once. The last step is measured by itself to decide on
// resting, the whole batch to decide on the pace.
void OrbFieldView::advanceBy(int steps)
{
    const bool still = frozen();
    const QRectF rect = currentRect();
    // With no room there is nothing to move. A frozen field rests; otherwise the ticker is left
    // running.
    if (!(m_fieldSize.width() > 1) || !(rect.width() > 1) || !(rect.height() > 1)) {
        if (still)
            m_ticker->rest();
        return;
    }
    // A glide is under way and repaints itself. Returning without resting keeps the ticker going,
    // so physics resumes once the time has passed.
    if (m_env.clock.seconds() < m_sim.suspendUntil())
        return;
    const QList<QRectF> boxesBefore = drawnBoxes();
    const QList<OrbSimulation::Node> first = m_sim.nodes();
    // One step fewer than asked: for 4 steps the loop makes 3 and the fourth follows below,
    // between its own snapshots.
    for (int i = 1; i < steps; ++i)
        step(rect, still);
    const QList<OrbSimulation::Node> before = m_sim.nodes(); // as the last step found them
    step(rect, still);
    const QRegion moved = OrbPainter::changedPixels(boxesBefore, drawnBoxes());
    if (!moved.isEmpty())
        update(moved);
    // A field that no longer moves (frozen, or so crowded that drift and collisions
    // cancel out) would only repeat itself below a ten-thousandth of a pixel: rest until
    // something could move it again.
    if (m_sim.largestShift(before, rect) < kRestShift)
        return m_ticker->rest();
    // The batch's furthest move spread over its steps: as many steps a wake-up as keep
    // every orb within kFrameShift of where a frame at every step would show it.
    const double perStep = m_sim.largestShift(first, rect) / steps;
    // For example, 4 steps that moved the fastest orb 0.5 px give 0.125 px a step, and 0.5 / 0.125
    // allows 4 steps next time. No net movement would divide by zero, so it takes the maximum
    // instead.
    m_ticker->setStepsPerWake(perStep > 0 ? int(kFrameShift / perStep) : OrbFieldTicker::kMostStepsPerWake);
}

// Geometry comes first because the later calls work with it, and the clamp last so that a step
// ends with the orbs inside the rectangle whatever drift and collisions did.
void OrbFieldView::step(const QRectF &rect, bool still)
{
    ++m_physics;
    m_sim.recomputeGeometry(rect);
    m_sim.drift(kStep, rect, m_selected, m_hovered, still);
    m_sim.resolveCollisions(rect, m_selected, 4);
    m_sim.clamp(rect);
}

// One box per node in simulation order, nodes without an entity included, since changedPixels()
// pairs the two lists by index.
QList<QRectF> OrbFieldView::drawnBoxes() const
{
    const QRectF rect = currentRect();
    const qreal dpr = devicePixelRatioF();
    QList<QRectF> boxes;
    boxes.reserve(m_sim.nodes().size());
    for (const OrbSimulation::Node &node : m_sim.nodes())
        boxes << OrbPainter::drawnBox(node, drawnCenter(node, rect), m_selected == node.id, dpr);
    return boxes;
}

// Selects the orb, or deselects it if it was selected. The layout is switched at once; each orb's
// old place is kept as an offset that shrinks to nothing. An orb moving from x = 300 to x = 200
// gets +100, so it is drawn at 300, then 250 at half progress, then 200.
void OrbFieldView::toggle(const QString &id)
{
    const std::optional<QString> next = m_selected == id ? std::nullopt : std::optional<QString>(id);
    // Old centres and radii have to be read before m_selected changes, because currentRect()
    // depends on it.
    const QRectF r0 = currentRect();
    const QHash<QString, QPointF> c0 = m_sim.centers(r0);
    const QHash<QString, double> d0 = m_sim.radii(r0);
    // Set before the signal, so that a listener reading this view already finds the new selection.
    m_selected = next;
    Q_EMIT selectionRequested(next);
    const QRectF r1 = currentRect();
    // Overlaps are settled before the new centres are read; otherwise the glide would end in
    // places that physics then corrects.
    settle(r1);
    m_flip->stop();
    m_flipOffsets.clear();
    m_flipScales.clear();
    m_flipProgress = 0;
    // With offsets and scales empty and progress 0, the orbs appear in their new places directly.
    if (m_env.motion.reduceMotion()) {
        update();
        wake();
        return;
    }
    const QHash<QString, QPointF> c1 = m_sim.centers(r1);
    const QHash<QString, double> d1 = m_sim.radii(r1);
    for (const OrbSimulation::Node &node : m_sim.nodes()) {
        if (c0.contains(node.id) && c1.contains(node.id))
            m_flipOffsets.insert(node.id, c0[node.id] - c1[node.id]);
        // A radius of half a pixel or less would give a huge ratio; such an orb gets no entry and
        // is drawn at scale 1.
        if (d0.contains(node.id) && d1.contains(node.id) && d1[node.id] > 0.5)
            m_flipScales.insert(node.id, d0[node.id] / d1[node.id]);
    }
    // The first frame shows every orb where it was; the glide starts a turn later.
    m_flipProgress = 1;
    // Physics waits as long as the glide lasts, so the places the orbs glide to stay put.
    m_sim.setSuspendUntil(m_env.clock.seconds() + kFlipSeconds);
    update();
    wake();
    QTimer::singleShot(0, m_flip, [flip = m_flip] { flip->start(); });
}

// Drawing, hit tests, tooltips and repaint boxes share this centre, so a gliding orb is hit where
// it is seen. Without an offset the lookup gives (0, 0).
QPointF OrbFieldView::drawnCenter(const OrbSimulation::Node &node, const QRectF &rect) const
{
    const QPointF offset = m_flipOffsets.value(node.id) * m_flipProgress;
    return QPointF(rect.left() + node.nx * rect.width(), rect.top() + node.ny * rect.height()) + offset;
}

QStringList OrbFieldView::orbIds() const
{
    QStringList ids;
    // Nodes without an entity are skipped, as in orbAt() and paintEvent(), so the ids listed are
    // those of orbs that are drawn.
    for (const OrbSimulation::Node &node : m_sim.nodes())
        if (m_byId.contains(node.id))
            ids << node.id;
    return ids;
}

QString OrbFieldView::previewFor(const QString &id) const
{
    const auto found = m_byId.constFind(id);
    return found == m_byId.cend() ? QString() : preview(*found, m_periodTotal);
}

QRectF OrbFieldView::orbRect(const QString &id) const
{
    const QRectF rect = currentRect();
    for (const OrbSimulation::Node &node : m_sim.nodes())
        if (node.id == id) {
            const QPointF c = drawnCenter(node, rect);
            return QRectF(c.x() - node.hit, c.y() - node.hit, 2 * node.hit, 2 * node.hit);
        }
    return {};
}

std::optional<QString> OrbFieldView::orbAt(const QPointF &pos) const
{
    const QRectF rect = currentRect();
    const QList<OrbSimulation::Node> &nodes = m_sim.nodes();
    // Painting follows node order, so the last node lies on top.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) { // the topmost orb first
        const OrbSimulation::Node &node = nodes[i];
        if (!m_byId.contains(node.id))
            continue;
        const QPointF d = pos - drawnCenter(node, rect);
        // Squared lengths avoid a root, and the edge counts: with hit 20, a point 12 right and 16
        // down gives 144 + 256 = 400 and still hits.
        if (d.x() * d.x() + d.y() * d.y() <= node.hit * node.hit)
            return node.id;
    }
    return std::nullopt;
}

void OrbFieldView::hoverAt(const QPointF &pos)
{
    const std::optional<QString> under = orbAt(pos);
    // Moves within the same orb stop here and do not wake a resting ticker.
    if (under == m_hovered)
        return;
    m_hovered = under;
    setCursor(under ? Qt::PointingHandCursor : Qt::ArrowCursor);
    wake(); // a hovered orb holds still, and lets go when left
}

void OrbFieldView::mouseMoveEvent(QMouseEvent *event)
{
    hoverAt(event->position());
}

void OrbFieldView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // No move event follows once the pointer is outside, so the orb would stay held if it were not
    // released here.
    if (m_hovered) {
        m_hovered.reset();
        wake();
    }
}

void OrbFieldView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? orbAt(event->position()) : std::nullopt;
}

void OrbFieldView::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared whatever follows, so a press counts for one release. Only press and release on the
    // same orb make a click; sliding off cancels it.
    const std::optional<QString> pressed = std::exchange(m_pressed, std::nullopt);
    if (event->button() == Qt::LeftButton && pressed && orbAt(event->position()) == pressed)
        toggle(*pressed);
}

bool OrbFieldView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The tags make the tooltip rich text, hence the escaping: a name with < or & in it shows
        // as written. The rectangle lets Qt hide the tip once the pointer leaves the orb.
        if (const std::optional<QString> id = orbAt(help->pos()))
            QToolTip::showText(help->globalPos(), QStringLiteral("<qt>") + previewFor(*id).toHtmlEscaped()
                                   + QStringLiteral("</qt>"), this, orbRect(*id).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void OrbFieldView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = currentRect();
    const QRegion &dirty = event->region();
    const Appearance appearance = AppAppearance::at(this);
    const qreal dpr = devicePixelRatioF();
    for (const OrbSimulation::Node &node : m_sim.nodes()) {
        const auto found = m_byId.constFind(node.id);
        if (found == m_byId.cend())
            continue;
        const bool selected = m_selected == node.id;
        const QPointF center = drawnCenter(node, rect);
        // At progress 1 the orb has its old size, at 0 its new one: a ratio of 0.5 gives 0.5, 0.75
        // halfway, then exactly 1.
        const double scale = 1 + (m_flipScales.value(node.id, 1.0) - 1) * m_flipProgress;
        // drawnBox() describes unscaled orbs only, so an orb being scaled is drawn without this
        // test.
        if (scale == 1.0 && !dirty.intersects(OrbPainter::drawnBox(node, center, selected, dpr).toAlignedRect()))
            continue;
        // A first lookup inserts an empty sprite, whose null pixmap never fits, so it is rendered
        // right below.
        OrbPainter::Sprite &sprite = m_sprites[node.id];
        if (!sprite.fits(node, selected, appearance, dpr))
            sprite = OrbPainter::sprite(*found, node, selected, this);
        OrbPainter::drawSprite(painter, sprite, *found, node, center, scale, selected, this);
    }
}
