/*
 * Stands in for the booth around the style editor and records what the editor asks of it. Plain
 * public fields supply the answers, counters and lists keep the calls, and the uploader writes
 * down its jobs instead of sending them. An export takes the future of the current gate and
 * suspends; openGate() releases those waiting there and puts up a closed gate for the next ones.
 */
#pragma once
// A style host over a real library: presets, shutter and export are answered by the test; the
// export waits at a gate the test opens, so runs can be watched while they are under way.

#include "base/errors.h"
#include "booth/booth_fakes.h"
#include "booth/style/booth_style_host.h"
#include "library/library.h"

#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QTemporaryDir>

#include <QCoro/QCoroFuture>

#include <memory>

namespace lumivare::testing {

// Keeps each job as one string, "edited path | key | source path", so a test can compare it whole.
// The two flags are not recorded.
class QueueingUploader : public RecordingUploader {
public:
    void enqueueEdited(const QString &editedPath, const QString &key, const QString &sourcePath, bool, bool) override
    {
        queued.append(editedPath + " | " + key + " | " + sourcePath);
    }
    QStringList queued;
};

class StyleHost : public BoothStyleHost {
public:
    explicit StyleHost(Clock &clock) : library_(clock) {}

    BoothStyleHostKind styleHostKind() const override { return kind; }
    bool shooting() const override { return isShooting; }
    QList<PhotoPtr> sessionShots() const override { return shots; }
    PhotoPtr sampleShot() const override { return sample; }
    std::optional<QString> bookingCode() const override { return booking; }
    void touchActivity() override { ++touches; }
    bool disposed() const override { return isDisposed; }
    void notifyStyleChanged() override { ++notifications; }
    // The first preset with the id wins; an unknown id gives nullopt, which is how tests play a
    // look that has gone.
    std::optional<Preset> presetById(const QString &id) const override
    {
        for (const Preset &preset : presets)
            if (preset.id() == id)
                return preset;
        return std::nullopt;
    }
    Library &library() override { return library_; }
    BoothUploader &uploader() override { return uploader_; }
    QualityIssues qualityChecks() const override { return checks; }
    bool shutterBusy() const override { return busy; }
    bool shutterCounting() const override { return counting; }
    // Clears the counting flag too, so the host stops reporting a countdown once it was cancelled.
    void cancelShutter() override
    {
        counting = false;
        ++cancels;
    }
    void note(const QString &text) override { notes.append(text); }

    // Each export waits for the gate, then writes the edited copy (or fails with exportFailure).
    QCoro::Task<> exportPhotos(QList<PhotoPtr> photos) override
    {
        // Counted before the wait, so a test sees the export as started while the gate is still
        // closed.
        ++exports;
        // The future belongs to the gate of this moment; replacing gate_ later does not move a
        // waiting export to the new gate.
        QFuture<void> wait = gate_->future();
        co_await wait;
        // Read only after the gate opens, so a failure set while the export waits still takes
        // effect.
        if (exportFailure)
            throw FileSystemError(*exportFailure);
        for (const PhotoPtr &photo : photos) {
            // The suffix goes after the full name: IMG_1.jpg becomes IMG_1.jpg.edited.jpg. The
            // temporary folder removes the copies when the host is destroyed.
            const QString path = folder_.filePath(photo->fileName() + ".edited.jpg");
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("jpeg");
            photo->exportedPath = path;
        }
    }
    void openGate()
    {
        // Finish first, then replace: a QPromise destroyed unfinished cancels its future instead
        // of completing it.
        gate_->finish();
        gate_ = makeGate();
    }

    BoothStyleHostKind kind = BoothStyleHostKind::kiosk;
    bool isShooting = true;
    QList<PhotoPtr> shots;
    PhotoPtr sample;
    std::optional<QString> booking;
    bool isDisposed = false;
    QList<Preset> presets;
    QualityIssues checks{QualityIssue::overexposed, QualityIssue::underexposed};
    bool busy = false;
    bool counting = false;
    std::optional<QString> exportFailure;
    int touches = 0;
    int notifications = 0;
    int cancels = 0;
    int exports = 0;
    QStringList notes;
    QueueingUploader uploader_;

private:
    static std::shared_ptr<QPromise<void>> makeGate()
    {
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        return gate;
    }

    Library library_;
    QTemporaryDir folder_;
    std::shared_ptr<QPromise<void>> gate_ = makeGate();
};

} // namespace lumivare::testing
