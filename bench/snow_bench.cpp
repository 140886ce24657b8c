// The Christmas backdrop's snow at 1920 x 1080 through the design canvas (scale 1.35), with a
// card and a pill on it as a screen has. BM_SnowFrame is one tick of the snow's loop until the
// canvas's viewport has painted it: the snow's 130 flakes and 10 sparkles recomputed, the cached
// gradient and drift under them, and the content over the whole area painted again, since the
// snow lies under it. The loop ticks every 33 ms (30 frames a second).
#include "base/manual_clock.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/skins/christmas_backdrop.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_fall.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk/skins/xmas_text.h"
#include "ui/widgets/route_stack.h"

#include "widget_application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using namespace lumivare;

class Paints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

bool paintedAfter(const Paints &paints, int before)
{
    const QDeadlineTimer deadline(5000);
    while (paints.count == before) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void BM_SnowFrame(benchmark::State &state)
{
    bench::ensureWidgetApplication();
    const KioskTheme *look = &KioskTheme::builtIn().front();
    for (const KioskTheme &each : KioskTheme::builtIn())
        if (each.id == QStringLiteral("christmas"))
            look = &each;
    ManualClock clock;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(300, 200, 300, 200);
    column->addWidget(new SkinText(QStringLiteral("Merry Christmas"), Xmas::script(72)));
    column->addWidget(new XmasPill({.label = QStringLiteral("Start"), .action = [] {}, .red = true}, nullptr, clock));
    auto *backdrop = new ChristmasBackdrop(content, true, clock);
    KioskCanvas canvas;
    canvas.setLook(screens(*look));
    canvas.routes()->setRoot(backdrop, {QStringLiteral("kiosk"), RouteKind::page});
    canvas.resize(1920, 1080);
    canvas.show();
    Paints paints;
    canvas.viewport()->installEventFilter(&paints);
    QCoreApplication::processEvents();
    if (!paintedAfter(paints, 0) || !backdrop->snow()->running()) {
        state.SkipWithError("the snow did not start");
        return;
    }
    for (auto _ : state) {
        const int before = paints.count;
        clock.advance(SnowFall::kFrame);
        if (!paintedAfter(paints, before)) {
            state.SkipWithError("a snow frame was not painted");
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SnowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
