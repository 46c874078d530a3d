// The orb field at the size of the main window: the time to paint a whole frame of
// 40 orbs; the cost of one tick of 8 drifting orbs, split into physics, paint and
// the flush to the screen; and the process CPU per minute shown (drifting, and
// crowded so that it comes to rest), with the window inactive, hidden, minimised,
// and covered by another window where the display server reports that.
// Targets: a whole frame within 8 ms; drifting ≤ 0.6 s CPU per minute; inactive,
// hidden, minimised and covered ≤ 0.05 s.
//
// Offscreen by default; run it under an X server without a compositor to see the
// flush and the covered case:
//   xvfb-run -a -s "-screen 0 1400x900x24" env QT_QPA_PLATFORM=xcb build/bench/bench_orb_field
#include "BenchTiming.h"

#include "dashboard/OrbFieldView.h"
#include "platform/MonotonicClock.h"
#include "platform/MotionPreferences.h"
#include "platform/SceneActivity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

class MotionOn : public MotionPreferences
{
public:
    bool reduceMotion() const override { return false; }
    void start() override {}
};

class Scene : public SceneActivity
{
public:
    bool active() const override { return isActive; }
    void set(bool value)
    {
        isActive = value;
        Q_EMIT changed();
    }
    bool isActive = true;
};

// The region of every paint the field receives.
class PaintLog : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Process CPU seconds per minute while the event loop runs for `seconds`.
double cpuPerMinute(double seconds)
{
    const double start = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuSeconds() - start) * 60 / seconds;
}

QList<TimeEntity> entities(int count)
{
    static const QRgb palette[] = {0xD9A03C, 0x0A84FF, 0x30D158, 0xBF5AF2, 0xFF453A, 0x64D2FF};
    QList<TimeEntity> out;
    for (int i = 0; i < count; ++i) {
        TimeEntity e;
        e.id = QStringLiteral("p%1").arg(i);
        e.name = QStringLiteral("Project %1").arg(i);
        e.initials = QStringLiteral("P%1").arg(i % 10);
        e.seconds = 3600 * (count - i) + 600;
        e.sessionCount = 1 + i % 5;
        e.baseColor = ColorToken::fixedColor(palette[i % 6]);
        for (int a = 0; a <= i % 4; ++a)
            e.apps << AppShare{QStringLiteral("app%1").arg(a), QStringLiteral("App %1").arg(a),
                               ColorToken::fixedColor(palette[(i + a) % 6]), 600 * (4 - a)};
        out << e;
    }
    return out;
}

void show(OrbFieldView &view, int count)
{
    const QList<TimeEntity> list = entities(count);
    qint64 total = 0;
    for (const TimeEntity &e : list)
        total += e.seconds;
    view.setEntities(list, total);
    view.resize(1180, 720);
    view.show();
}

double msSince(const QElapsedTimer &timer, qint64 startNs)
{
    return double(timer.nsecsElapsed() - startNs) / 1e6;
}

// One tick split in three, averaged over `ticks`: the physics (and the region it
// dirties), painting that region into an image, and painting it into the window
// and flushing it to the screen.
void tickCost(OrbFieldView &view, int ticks)
{
    PaintLog log;
    view.installEventFilter(&log);
    QImage image(view.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(view.devicePixelRatioF());
    double physics = 0, paint = 0, paintFlush = 0, area = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ticks; ++i) {
        log.painted = QRegion();
        qint64 at = timer.nsecsElapsed();
        view.advance();
        physics += msSince(timer, at);
        at = timer.nsecsElapsed();
        QCoreApplication::processEvents();
        paintFlush += msSince(timer, at);
        at = timer.nsecsElapsed();
        if (!log.painted.isEmpty())
            view.render(&image, log.painted.boundingRect().topLeft(), log.painted);
        paint += msSince(timer, at);
        for (const QRect &r : log.painted)
            area += double(r.width()) * r.height();
    }
    view.removeEventFilter(&log);
    std::printf("one tick, 8 drifting orbs, mean of %d: physics %.3f ms, paint %.3f ms, paint and flush %.3f ms "
                "(flush about %.3f ms); %.1f %% of the field repainted\n",
                ticks, physics / ticks, paint / ticks, paintFlush / ticks, std::max(0.0, (paintFlush - paint) / ticks),
                100 * area / ticks / (view.width() * view.height()));
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MotionOn motion;
    Scene scene;
    const OrbFieldEnvironment environment{MonotonicClock::linuxBackend(), motion, scene};

    {
        OrbFieldView crowded(environment);
        show(crowded, 40);
        cpuPerMinute(1.0); // settle in
        QImage frame(crowded.size() * crowded.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(crowded.devicePixelRatioF());
        const double paintMs = medianMs(120, [&] { crowded.render(&frame); });
        std::printf("whole frame (median of 120, 40 orbs, 1180x720): %.2f ms (target 8 ms)\n", paintMs);
        std::printf("CPU per minute, 40 orbs crowded: %.3f s (at rest: %s)\n", cpuPerMinute(10),
                    crowded.ticking() ? "no" : "yes");
    }

    OrbFieldView view(environment);
    show(view, 8);
    cpuPerMinute(1.0);
    tickCost(view, 600);
    const double drifting = cpuPerMinute(10);
    scene.set(false);
    const double inactive = cpuPerMinute(10);
    scene.set(true);
    view.hide();
    const double hidden = cpuPerMinute(10);
    view.showMinimized();
    const double minimised = cpuPerMinute(10);
    view.showNormal();
    cpuPerMinute(1.0);
    // A window over the whole screen, as another program's would be.
    QWidget cover;
    cover.setGeometry(view.screen()->geometry());
    cover.show();
    cover.raise();
    cover.activateWindow();
    cpuPerMinute(1.0);
    const bool reported = !view.ticking();
    const double covered = cpuPerMinute(10);
    std::printf("CPU per minute, 8 orbs: drifting %.3f s (target 0.6 s), inactive %.3f s, hidden %.3f s, "
                "minimised %.3f s, covered %.3f s%s (targets 0.05 s)\n",
                drifting, inactive, hidden, minimised, covered,
                reported ? "" : " (the display server did not report the window covered)");
    std::printf("timer fires %d, physics ticks %d\n", view.timerFires(), view.physicsTicks());
    return 0;
}
