#pragma once
// IdPhotoJobs for the tests: a render that takes as long on the manual clock as the test says,
// writes a small file and records what it was asked, and a save dialog that answers a set path.

#include "base/manual_clock.h"
#include "editing/id_photo_jobs.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace lumivare::testing {

struct RenderCall {
    QString photoPath;
    QString specName;
    quint32 background = 0;
    QString outputPath;
    int count = 0;
    double angle = 0;
};

struct FakeIdJobState {
    ManualClock *clock = nullptr;
    QList<RenderCall> renders;
    Milliseconds renderTime{0};        // how long each render takes on the manual clock
    std::optional<QString> failure;    // renders fail with this Error text
    std::optional<QString> chosenPath; // the save dialog's answer
    QList<QString> suggestedNames;
};

// The bytes a render writes: "jpeg <n>" for the n-th render (from 1).
QByteArray fakeRenderBytes(int n);

IdPhotoJobs fakeIdJobs(std::shared_ptr<FakeIdJobState> state);

} // namespace lumivare::testing
