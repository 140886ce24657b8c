// The set of uploaded files at 100,000 keys: recording one more upload. The calling (UI) thread
// only remembers the key and hands a snapshot to the writer; the file is written off that
// thread, once per save delay however many uploads end meanwhile.
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/drive/drive_done_keys.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace lumivare;

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "lumivare-bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void waitUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_DriveDoneSave100k(benchmark::State &state)
{
    application();
    QTemporaryDir folder;
    Preferences preferences(folder.filePath(QStringLiteral("prefs.json")));
    QSet<QString> stored;
    for (int i = 0; i < 100'000; ++i)
        stored.insert(QStringLiteral("/home/studio/Pictures/Lumivare/Sessions/2026-01-01 09.00 - LV-%1/DSCF%2.JPG|%3")
                          .arg(i / 200)
                          .arg(i, 5, 10, QChar(u'0'))
                          .arg(9'000'000 + i));
    DriveDoneKeys::write(DriveDoneKeys::filePathFor(preferences.filePath()), stored);

    ManualClock clock;
    DriveDoneKeys done(clock);
    bool loaded = false;
    [](DriveDoneKeys &keys, Preferences &from, bool &finished) -> QCoro::Task<> {
        co_await keys.load(from);
        finished = true;
    }(done, preferences, loaded);
    waitUntil([&] { return loaded; });

    qint64 uiNanoseconds = 0;
    int next = 0;
    for (auto _ : state) {
        QElapsedTimer ui;
        ui.start();
        done.insert(QStringLiteral("/home/studio/Pictures/new/DSCF%1.JPG|1234").arg(next++));
        clock.advance(DriveDoneKeys::kSaveDelay); // the save starts: snapshot and hand-over
        uiNanoseconds += ui.nsecsElapsed();
        waitUntil([&] { return done.saved(); });
    }
    state.counters["uiThreadMs"] = benchmark::Counter(double(uiNanoseconds) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["fileMiB"] =
        double(QFileInfo(DriveDoneKeys::filePathFor(preferences.filePath())).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DriveDoneSave100k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
