// The controller's operations on photos: each posts one engine job and stores its answer in the
// library under a history label, or changes the photo's derived files beside it.
#include "controller/app_controller.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "controller/controller_log.h"
#include "engine/pool/background_render.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/render/editor_engine.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "presets/preset_store.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <exception>

namespace lumivare {

QCoro::Task<QualityIssues> AppController::checkQuality(PhotoPtr photo)
{
    // The controller may be destroyed while the job runs; the pointer then reads null, and
    // library_ must not be touched.
    const QPointer<AppController> self(this);
    std::optional<QualityReport> report;
    try {
        auto checking = engine().run(QualityJob{photo->path});
        report = co_await checking;
    } catch (const std::exception &error) {
        // The photo stays unchecked, so a later pass checks it again.
        qCDebug(lcController).noquote() << "Quality check of" << photo->fileName() << "failed:" << error.what();
    }
    // A failed check and a check without findings both give the caller an empty set; only the
    // latter is stored in the library.
    if (!report || !self)
        co_return QualityIssues{};
    library_->setQuality(*photo, {.issues = report->issues});
    QualityIssues issues = report->issues;
    co_return issues;
}

QCoro::Task<bool> AppController::autoFrame(PhotoPtr photo, FrameStyle style)
{
    const QPointer<AppController> self(this);
    std::optional<FractionRect> frame;
    try {
        // The job gets a copy of the adjustments as they are now. Its failure is logged and ends
        // as false, not as an exception.
        auto framing = engine().run(AutoFrameJob{photo->path, photo->adjustments, style});
        frame = co_await framing;
    } catch (const std::exception &error) {
        qCDebug(lcController).noquote() << "Automatic frame of" << photo->fileName() << "failed:" << error.what();
    }
    if (!frame || !self)
        co_return false;
    // Applied to the photo as it is now: edits made while the job ran stay.
    const Adjustments framed =
        photo->adjustments.copyWith({.crop = frameStyleShape(style).crop, .frame = frame->toList()});
    library_->setAdjustments(*photo, framed,
                             l10n::tr(QStringLiteral("Auto frame: {style}"), {{"style", frameStyleLabel(style)}}));
    co_return true;
}

QCoro::Task<> AppController::autoColor(PhotoPtr photo)
{
    const QPointer<AppController> self(this);
    // Unlike in autoFrame, an engine error is not caught here and reaches the awaiting caller,
    // with nothing recorded.
    auto colouring = engine().run(AutoColorJob{photo->path, photo->adjustments});
    const Adjustments adjustments = co_await colouring;
    if (!self)
        co_return;
    library_->setAdjustments(*photo, adjustments, l10n::tr(QStringLiteral("Auto color")));
}

QCoro::Task<AnalysisSummary> AppController::analyze(PhotoPtr photo)
{
    // A plain function that returns the pool's task: engine() therefore throws at the call itself,
    // not later at the await. Turning this into a coroutine would change that.
    return engine().run(AnalyzeJob{photo->path});
}

QCoro::Task<QString> AppController::idPhoto(PhotoPtr photo, IdPhotoSpec spec, quint32 background, QString outPath,
                                            int copies, double angle)
{
    // Takes the photo's values at the call and records nothing in the library; the answer goes
    // straight to the caller.
    return engine().run(IdPhotoJob{
        .path = photo->path,
        .adjustments = photo->adjustments,
        .spec = std::move(spec),
        .background = background,
        .outPath = std::move(outPath),
        .angle = angle,
        .copies = copies,
    });
}

QCoro::Task<> AppController::erase(PhotoPtr photo, EraseStrokes strokes)
{
    const QPointer<AppController> self(this);
    auto erasing = engine().run(EraseJob{photo->path, std::move(strokes)});
    co_await erasing;
    if (!self)
        co_return;
    // Erasing adds no history entry, since no adjustment changes. The library is told instead that
    // the picture behind the same path is a different one.
    library_->sourceChanged(*photo);
}

void AppController::undoErasing(Photo &photo)
{
    // The existence of this file is what hasErasing tests, so removing it also turns that answer
    // to false.
    const QString base = EditorEngine::basePathFor(photo.path);
    if (QFileInfo::exists(base))
        QFile::remove(base);
    library_->sourceChanged(photo);
}

bool AppController::hasErasing(const Photo &photo) const
{
    return QFileInfo::exists(EditorEngine::basePathFor(photo.path));
}

std::optional<LiquifyField> AppController::loadLiquify(const Photo &photo) const
{
    return LiquifyField::load(EditorEngine::liquifyPathFor(photo.path));
}

namespace {

// Writes the grid, or deletes the sidecar of an empty one (a mask alone is not kept).
void writeLiquifySidecar(const QString &sidecar, const LiquifyField &field)
{
    // Removing the file keeps it in step with the flag, which both callers set to false for an
    // empty field.
    if (field.isEmpty()) {
        if (QFileInfo::exists(sidecar))
            QFile::remove(sidecar);
        return;
    }
    // The folder must exist before the save.
    EditorEngine::createSidecarDir(sidecar);
    field.save(sidecar);
}

} // namespace

void AppController::saveLiquify(Photo &photo, const LiquifyField &field)
{
    // The file comes before the history entry, so an exception while writing leaves no entry that
    // claims a field.
    writeLiquifySidecar(EditorEngine::liquifyPathFor(photo.path), field);
    recordLiquify(photo, !field.isEmpty());
}

QCoro::Task<> AppController::saveLiquifyInBackground(PhotoPtr photo, LiquifyField field)
{
    // Worked out before the field is moved into the worker's closure; afterwards field may no
    // longer be asked.
    const bool kept = !field.isEmpty();
    QCoro::Task<bool> writing =
        runOffThread([sidecar = EditorEngine::liquifyPathFor(photo->path), field = std::move(field)] {
            writeLiquifySidecar(sidecar, field);
            return true;
        });
    const QPointer<AppController> self(this);
    co_await std::move(writing);
    // Without a controller the file stays written, but no history entry is made.
    if (self)
        self->recordLiquify(*photo, kept);
}

void AppController::recordLiquify(Photo &photo, bool kept)
{
    // The adjustments carry only a flag; the grid is in the sidecar. Reshaping an existing field
    // leaves the flag true both times, so sourceChanged is needed to announce the new content.
    library_->setAdjustments(photo, photo.adjustments.copyWith({.liquify = kept}), l10n::tr(QStringLiteral("Liquify")));
    library_->sourceChanged(photo);
}

QCoro::Task<int> AppController::matchColorsToThis(PhotoPtr photo)
{
    // Chosen before the wait, so the photos changed are those that were targets at the call,
    // whatever is selected meanwhile.
    const QList<PhotoPtr> targets = library_->syncTargets(*photo);
    if (targets.isEmpty())
        co_return 0;
    const QPointer<AppController> self(this);
    // Measures the photo with its edits applied, so the targets are matched to its edited look and
    // not to the bare file.
    auto measuring = BackgroundRender::editedStatsInBackground(photo->path, photo->adjustments);
    const LabStats stats = co_await measuring;
    if (!self)
        co_return 0;
    const QString label = l10n::tr(QStringLiteral("Matched to {name}"), {{"name", photo->fileName()}});
    for (const PhotoPtr &target : targets) {
        library_->prepareHistory(*target);
        // Built from each target's adjustments after the wait. Only the two match values are
        // replaced, so its crop and other edits stay.
        library_->setAdjustments(
            *target, target->adjustments.copyWith({.matchStats = stats.toList(), .matchStrength = 0.9}), label);
    }
    co_return int(targets.size());
}

// The liquify flag stands for a sidecar beside this one photo, which other photos given the look
// would not have.
Preset AppController::savePreset(const Photo &photo, const QString &name)
{
    // A look never carries a liquify field.
    return presets_->create(name, photo.adjustments.copyWith({.liquify = false}));
}

void AppController::mirror(const QList<PhotoPtr> &photos)
{
    const QString label = l10n::tr(QStringLiteral("Mirror"));
    for (const PhotoPtr &photo : photos) {
        // Each photo is flipped from its own state. In a mixed selection of one mirrored and one
        // plain photo, the two swap states and do not end up alike.
        const bool flipped = photo->adjustments.flipHorizontal;
        library_->prepareHistory(*photo);
        library_->setAdjustments(*photo, photo->adjustments.copyWith({.flipHorizontal = !flipped}), label);
    }
}

QCoro::Task<LabStats> AppController::labStats(QString path)
{
    return engine().run(LabStatsJob{std::move(path)});
}

} // namespace lumivare
