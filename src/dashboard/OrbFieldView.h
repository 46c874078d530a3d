#pragma once

#include "dashboard/OrbPainter.h"
#include "engine/OrbSimulation.h"

#include <QWidget>
#include <optional>

class MonotonicClock;
class MotionPreferences;
class QVariantAnimation;
class OrbFieldTicker;
class SceneActivity;

// What the orb field needs of its surroundings.
struct OrbFieldEnvironment
{
    MonotonicClock &clock;
    MotionPreferences &motion;
    SceneActivity &scene;
};

// The floating-orbs view of the "Your time" card: one orb per entity, drifting in
// the part of the field the companion card leaves free. Hover stops an orb and
// peeks at it; a click selects it, and every orb glides from its old place to its
// new one while physics rests. The tick runs only while the field is on screen and
// its window is neither minimised nor reported covered. A frozen tick (paused,
// reduced motion, inactive window) still settles overlaps; once a tick moves
// nothing, the next would not either, so the tick stops until something could
// move the field again. A tick repaints only the pixels the orbs left and entered.
// Physics always steps by 1/60 s; slow orbs take several steps a wake-up (as many as
// move none of them by more than half a pixel), and a frame is drawn only when an
// orb lands on another pixel.
class OrbFieldView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kFlipSeconds = 0.36;
    // Pixels: a tick that moves no orb further than this leaves the field at rest.
    static constexpr double kRestShift = 1e-4;
    // Pixels: the most an orb may move between two frames when the ticker takes
    // several steps a wake-up. Orbs are drawn on whole pixels, so a frame that moves
    // none of them by a whole pixel shows nothing new.
    static constexpr double kFrameShift = 0.5;

    OrbFieldView(const OrbFieldEnvironment &environment, QWidget *parent = nullptr);
    ~OrbFieldView() override;

    void setEntities(const QList<TimeEntity> &entities, qint64 periodTotal);
    // From the card: no animation and no pause of physics.
    void setSelectedId(const std::optional<QString> &id);
    void setPaused(bool paused);
    void setWide(bool wide);

    // The part of a field of `size` the orbs live in.
    static QRectF fieldRect(const QSizeF &size, bool selected, bool wide);
    static QString preview(const TimeEntity &entity, qint64 periodTotal);

    const OrbSimulation &simulation() const { return m_sim; }
    bool ticking() const;
    int timerFires() const;
    int stepsPerWake() const;
    int physicsTicks() const { return m_physics; }
    bool frozen() const;
    std::optional<QString> hovered() const { return m_hovered; }

    // One physics step of 1/60 s.
    void advance() { advanceBy(1); }
    // `steps` physics steps in a row, drawn once at the end.
    void advanceBy(int steps);
    void toggle(const QString &id);
    void hoverAt(const QPointF &pos);

    // For drawing, hit tests and accessibility.
    QStringList orbIds() const;
    QString previewFor(const QString &id) const;
    QRectF orbRect(const QString &id) const; // the hit circle's square, in widget coordinates
    std::optional<QString> orbAt(const QPointF &pos) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

Q_SIGNALS:
    void selectionRequested(const std::optional<QString> &id);

private:
    QRectF currentRect() const;
    void settle(const QRectF &rect);
    // Something changed that could make the field move: tick again.
    void wake();
    QList<QRectF> drawnBoxes() const;
    // One step of physics in `rect`.
    void step(const QRectF &rect, bool still);
    QPointF drawnCenter(const OrbSimulation::Node &node, const QRectF &rect) const;

    OrbFieldEnvironment m_env;
    OrbSimulation m_sim;
    QList<TimeEntity> m_entities;
    QHash<QString, TimeEntity> m_byId;
    qint64 m_periodTotal = 0;
    std::optional<QString> m_selected;
    std::optional<QString> m_hovered;
    std::optional<QString> m_pressed;
    bool m_paused = false;
    bool m_wide = true;
    bool m_appeared = false;
    QSizeF m_fieldSize;

    OrbFieldTicker *m_ticker;
    int m_physics = 0;

    QHash<QString, QPointF> m_flipOffsets;
    QHash<QString, double> m_flipScales;
    double m_flipProgress = 0;
    QVariantAnimation *m_flip;
    QHash<QString, OrbPainter::Sprite> m_sprites;
};
