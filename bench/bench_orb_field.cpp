// The orb field at the size of the main window with 40 entities: the time to paint
// one frame, and the process CPU over 10 s shown, shown and paused, hidden and
// minimised. Targets: a frame within 8 ms; hidden or minimised about 0 CPU.
#include "BenchTiming.h"

#include "dashboard/OrbFieldView.h"
#include "platform/MonotonicClock.h"
#include "platform/MotionPreferences.h"
#include "platform/SceneActivity.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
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

class AlwaysActive : public SceneActivity
{
public:
    bool active() const override { return true; }
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds used while the event loop runs for `seconds`.
double cpuOver(double seconds)
{
    const double start = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds() - start;
}

QList<TimeEntity> entities()
{
    static const QRgb palette[] = {0xD9A03C, 0x0A84FF, 0x30D158, 0xBF5AF2, 0xFF453A, 0x64D2FF};
    QList<TimeEntity> out;
    for (int i = 0; i < 40; ++i) {
        TimeEntity e;
        e.id = QStringLiteral("p%1").arg(i);
        e.name = QStringLiteral("Project %1").arg(i);
        e.initials = QStringLiteral("P%1").arg(i % 10);
        e.seconds = 3600 * (40 - i) + 600;
        e.sessionCount = 1 + i % 5;
        e.baseColor = ColorToken::fixedColor(palette[i % 6]);
        for (int a = 0; a <= i % 4; ++a)
            e.apps << AppShare{QStringLiteral("app%1").arg(a), QStringLiteral("App %1").arg(a),
                               ColorToken::fixedColor(palette[(i + a) % 6]), 600 * (4 - a)};
        out << e;
    }
    return out;
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MotionOn motion;
    AlwaysActive scene;
    OrbFieldView view(OrbFieldEnvironment{MonotonicClock::linuxBackend(), motion, scene});
    const QList<TimeEntity> list = entities();
    qint64 total = 0;
    for (const TimeEntity &e : list)
        total += e.seconds;
    view.setEntities(list, total);
    view.resize(1180, 720);
    view.show();
    cpuOver(1.0); // settle in

    QImage frame(view.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(view.devicePixelRatioF());
    const double paintMs = medianMs(120, [&] {
        view.advance();
        view.render(&frame);
    });
    std::printf("paint per frame (median of 120, 40 orbs, 1180x720): %.2f ms (target 8 ms)\n", paintMs);

    const double shown = cpuOver(10);
    view.setPaused(true);
    const double paused = cpuOver(10);
    view.setPaused(false);
    view.hide();
    const double hidden = cpuOver(10);
    view.showMinimized();
    const double minimised = cpuOver(10);
    std::printf("process CPU over 10 s: shown %.2f s, shown and paused %.2f s, hidden %.3f s, minimised %.3f s\n",
                shown, paused, hidden, minimised);
    std::printf("timer fires %d, physics ticks %d\n", view.timerFires(), view.physicsTicks());
    return 0;
}
