/*
 * Turns each job variant into its answer through the `answer` overload of its kind, chosen in
 * `handle`. Most overloads decode the photo at a size that suits their work, fetch the shared
 * analysis through `analysisFor`, and pass both to the render or vision code. The analysis comes
 * from a decode of its own, so it can differ in size from the image it is used with. Models and
 * cached analyses change without a lock, so calls on one state must not overlap. Errors leave as
 * exceptions.
 */
#include "engine/pool/worker_state.h"

#include "base/atomic_write.h"
#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "engine/render/editor_engine.h"
#include "vision/airetouch/portrait_hook.h"
#include "vision/airetouch/smart_color.h"
#include "vision/shot_quality.h"
#include "vision/tools/auto_frame.h"
#include "vision/tools/id_photo.h"
#include "vision/tools/smart_eraser.h"

#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>

namespace lumivare {

namespace {

// Names the pixel file together with its modification time in milliseconds. A rewritten photo, or
// an erased base that appears beside it, therefore gets a new key, and the old entry simply ages
// out of the cache. A file without a valid time gets -1.
QString analysisKey(const QString &path)
{
    const QString source = EditorEngine::sourceFor(path);
    const QDateTime modified = QFileInfo(source).lastModified();
    const qint64 ms = modified.isValid() ? modified.toMSecsSinceEpoch() : -1;
    return source + QLatin1Char('|') + QString::number(ms);
}

// A quarter of each side, so a sixteenth of the pixels: 4000 x 3000 is read as 1000 x 750.
cv::Mat readQuarter(const QString &path)
{
    return EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_4);
}

} // namespace

AiModels *WorkerState::models()
{
    // The flag, not the pointer, records the attempt: a factory that returned null is not asked
    // again. One that throws leaves the flag unset, so the next call tries once more.
    if (!modelsMade_ && makeModels_) {
        models_ = makeModels_();
        modelsMade_ = true;
    }
    return models_.get();
}

// The jobs that cannot work without a network call this before their own decoding, so a missing
// one fails them early. The reference stays valid as long as this state.
AiModels &WorkerState::requireModels(Network network)
{
    AiModels *made = models();
    if (!made || !made->installed(network))
        throw StateError(QString::fromLatin1(kModelsUnavailable));
    return *made;
}

std::optional<PhotoAnalysis> WorkerState::analysisFor(const QString &path)
{
    AiModels *made = models();
    // One of the two networks is enough; callers must allow for an analysis that lacks faces or
    // segments.
    if (!made || (!made->installed(Network::segmenter) && !made->installed(Network::faceDetector)))
        return std::nullopt;
    const QString key = analysisKey(path);
    const auto cached = std::find_if(analyses_.begin(), analyses_.end(), [&](const auto &e) { return e.first == key; });
    if (cached != analyses_.end()) {
        // Splicing moves the list node to the recently used end without copying the analysis.
        analyses_.splice(analyses_.end(), analyses_, cached);
        return analyses_.back().second;
    }
    // The analysis is complete before the list grows, so a failed decode or network run leaves the
    // cache as it was. With 24 entries held, a 25th then drops the one at the front.
    analyses_.emplace_back(key, PhotoAnalysis::analyze(analysisImage(path), *made));
    while (analyses_.size() > kCachedAnalyses)
        analyses_.pop_front();
    return analyses_.back().second;
}

// The returned function ignores the image it is given and keeps a pointer to this state, so it
// must not outlive it.
AnalysisProvider WorkerState::analysisProvider()
{
    return [this](const QString &path, const cv::Mat &) { return analysisFor(path); };
}

cv::Mat WorkerState::readHalf(const QString &path)
{
    cv::Mat image = EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_2);
    if (image.cols >= 1200 || image.rows >= 1200)
        return image;
    // Frees the half decode first, so that both are not in memory together. A 2400-pixel-wide
    // photo stays at 1200; one of 2000 x 1500 gives 1000 x 750 and is read again in full.
    image.release();
    return EditorEngine::read(path, cv::IMREAD_COLOR);
}

// With a search side of 640, a long side of 6000 keeps the eighth (750), 4000 takes the quarter
// (1000), 1600 the half (800) and 1000 the full photo.
cv::Mat WorkerState::analysisImage(const QString &path)
{
    cv::Mat eighth = EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_8);
    const int side = std::max(eighth.cols, eighth.rows);
    if (side >= PhotoAnalysis::kFaceSearchSide)
        return eighth;
    eighth.release();
    // The photo's own long side is about eight times the eighth's.
    if (side * 2 >= PhotoAnalysis::kFaceSearchSide)
        return EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_4);
    if (side * 4 >= PhotoAnalysis::kFaceSearchSide)
        return EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_2);
    return EditorEngine::read(path, cv::IMREAD_COLOR);
}

QByteArray WorkerState::answer(const PreviewJob &job, cv::Mat decoded)
{
    return EditorRender::renderPreview(job.path, job.adjustments, job.longSide, job.liquify ? &*job.liquify : nullptr,
                                       analysisProvider(), std::move(decoded));
}

NoAnswer WorkerState::answer(const ExportJob &job)
{
    EditorRender::exportFile(job.path, job.adjustments, job.outPath, job.maxSide, job.tracePath, job.watermark.get(),
                             analysisProvider());
    return {};
}

QualityReport WorkerState::answer(const QualityJob &job)
{
    const cv::Mat image = readHalf(job.path);
    const std::optional<PhotoAnalysis> analysis = analysisFor(job.path);
    return ShotQuality::check(image, analysis ? &*analysis : nullptr);
}

Adjustments WorkerState::answer(const AutoColorJob &job)
{
    return SmartColor::autoColor(readQuarter(job.path), job.adjustments);
}

LabStats WorkerState::answer(const LabStatsJob &job)
{
    // The reference file itself, never an erased base image of it.
    const cv::Mat image = cv_io::readImage(job.path.toStdString(), cv::IMREAD_REDUCED_COLOR_4);
    // The direct read reports failure as an empty image, whereas EditorEngine::read throws by
    // itself.
    if (image.empty())
        throw Error(QStringLiteral("Cannot read reference photo"));
    return SmartColor::labStats(image);
}

AnalysisSummary WorkerState::answer(const AnalyzeJob &job)
{
    cv::Mat image = readQuarter(job.path);
    const std::optional<PhotoAnalysis> analysis = analysisFor(job.path);
    const double aspect = image.rows == 0 ? 1.0 : static_cast<double>(image.cols) / image.rows;
    image.release();
    if (!analysis)
        return {};

    std::vector<Face> faces = analysis->faces();
    // Faces are listed from left to right; equal centres keep the order of the analysis.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Face &a, const Face &b) { return a.box().centreX() < b.box().centreX(); });
    AnalysisSummary summary{.faceCount = static_cast<int>(faces.size()), .aspect = aspect};
    if (analysis->segmented()) {
        const cv::Mat people =
            analysis->mask({Segment::hair, Segment::bodySkin, Segment::faceSkin, Segment::clothes}, 64, 64, 0);
        summary.personShare = cv::mean(people)[0];
    }
    for (const Face &face : faces)
        summary.faces.push_back(face.box());
    return summary;
}

std::optional<FractionRect> WorkerState::answer(const AutoFrameJob &job)
{
    AiModels &made = requireModels(Network::faceDetector);
    const cv::Mat image = EditorEngine::orient(readHalf(job.path), job.adjustments);
    // Faces are searched in the oriented pixels because the frame is placed in them; the cached
    // analysis describes the photo before orientation.
    const std::vector<Face> faces = PhotoAnalysis::detectFaces(image, made);
    return AutoFrame::frameFor(faces, image.cols, image.rows, job.style);
}

QString WorkerState::answer(const IdPhotoJob &job)
{
    AiModels &made = requireModels(Network::faceDetector);
    cv::Mat image = EditorEngine::read(job.path, cv::IMREAD_COLOR);
    const std::optional<PhotoAnalysis> analysis = analysisFor(job.path);
    // Crop, rotation and flips are neutralised, while the other adjustments still apply; the angle
    // goes to the ID photo renderer separately.
    const Adjustments upright = job.adjustments.copyWith(
        {.crop = CropRatio::original, .rotation = 0, .flipHorizontal = false, .flipVertical = false});
    RenderOptions options;
    options.portrait = portraitSteps();
    image = EditorEngine::apply(std::move(image), upright, analysis ? &*analysis : nullptr, options);
    // Straightening, lens and perspective corrections move the face: the head is placed from
    // the pixels the ID photo is cut from.
    const PhotoAnalysis rendered = PhotoAnalysis::analyze(image, made);
    const QByteArray bytes = IdPhoto::render(image, rendered, job.spec, job.background, job.copies, job.angle);
    image.release();

    // Replaces a file there only once the new one is complete.
    if (const std::optional<QString> failure = writeFileAtomically(job.outPath, bytes))
        throw FileSystemError(QStringLiteral("Could not write %1: %2").arg(job.outPath, *failure));
    return job.outPath;
}

// No cache entry is removed here: a changed base file gives the photo another analysis key.
QString WorkerState::answer(const EraseJob &job)
{
    return SmartEraser::eraseIntoBase(job.path, job.strokes, requireModels(Network::inpainter));
}

LabStats WorkerState::answer(const EditedStatsJob &job)
{
    cv::Mat image = readQuarter(job.path);
    // Without AI adjustments the networks are not run at all.
    std::optional<PhotoAnalysis> analysis;
    if (job.adjustments.hasAi())
        analysis = analysisFor(job.path);
    // The photo's own colour match stays out of the statistics others are matched to.
    const Adjustments unmatched = job.adjustments.copyWith({.matchStats = QList<double>{}, .matchStrength = 0.0});
    RenderOptions options;
    options.portrait = portraitSteps();
    image = EditorEngine::apply(std::move(image), unmatched, analysis ? &*analysis : nullptr, options);
    return SmartColor::labStats(image);
}

JobAnswer WorkerState::handle(const EngineJob &job, cv::Mat decoded)
{
    return std::visit(
        [this, &decoded](const auto &j) {
            using Job = std::decay_t<decltype(j)>;
            // Only the preview overload takes the decoded image. The answer type is named
            // explicitly, so the variant holds exactly the alternative that the pool's `run` asks
            // for.
            if constexpr (std::is_same_v<Job, PreviewJob>)
                return JobAnswer(std::in_place_type<QByteArray>, answer(j, std::move(decoded)));
            else
                return JobAnswer(std::in_place_type<typename Job::Answer>, answer(j));
        },
        job);
}

} // namespace lumivare
