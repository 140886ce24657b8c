#pragma once
// What one engine worker holds for its whole life: its vision models (made on first need) and
// the analyses of the photos it saw last. Lives on the worker's own thread and is never touched
// from another one; jobs are handled one at a time.

#include "engine/pool/engine_job.h"
#include "engine/render_io/editor_render.h"
#include "vision/ai_models.h"
#include "vision/photo_analysis.h"

#include <QString>

#include <opencv2/core.hpp>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

namespace lumivare {

// Makes a worker's own models; empty when the vision models are not installed. Called at most
// once per worker, on the worker's thread.
using ModelsFactory = std::function<std::unique_ptr<AiModels>()>;

class WorkerState {
public:
    static constexpr std::size_t kCachedAnalyses = 24;

    explicit WorkerState(ModelsFactory makeModels) : makeModels_(std::move(makeModels)) {}
    WorkerState(const WorkerState &) = delete;
    WorkerState &operator=(const WorkerState &) = delete;

    // Runs the job and gives its answer; throws what the job's steps throw. `decoded`, for a
    // preview job, is its photo decoded ahead (EditorRender::decodeForPreview), taken over.
    JobAnswer handle(const EngineJob &job, cv::Mat decoded = {});

    // The analysis of the photo, from the cache when the photo's pixel file (its erased base,
    // else itself) has not changed since, else made from analysisImage and cached: every job
    // sees the same analysis, whichever decode it works on, so a render does not depend on the
    // job that came first. It holds what the installed networks allow; none without a face
    // detector and a segmenter.
    std::optional<PhotoAnalysis> analysisFor(const QString &path);
    // analysisFor as the render operations take it.
    AnalysisProvider analysisProvider();

    // The worker's models, made on the first call; none when the worker has none.
    AiModels *models();

    // The photo at half size when that is at least 1200 pixels wide or high, else at full size.
    static cv::Mat readHalf(const QString &path);
    // The decode that analyses are made from: the smallest reduced decode whose long side is at
    // least the face search side (640 pixels), else the full photo.
    static cv::Mat analysisImage(const QString &path);

private:
    // One per job kind, each giving the kind's own answer type.
    QByteArray answer(const PreviewJob &job, cv::Mat decoded);
    NoAnswer answer(const ExportJob &job);
    QualityReport answer(const QualityJob &job);
    Adjustments answer(const AutoColorJob &job);
    LabStats answer(const LabStatsJob &job);
    AnalysisSummary answer(const AnalyzeJob &job);
    std::optional<FractionRect> answer(const AutoFrameJob &job);
    QString answer(const IdPhotoJob &job);
    QString answer(const EraseJob &job);
    LabStats answer(const EditedStatsJob &job);

    // The models when the network is installed, else StateError "AI models are not available".
    AiModels &requireModels(Network network);

    ModelsFactory makeModels_;
    std::unique_ptr<AiModels> models_;
    bool modelsMade_ = false;
    // Most recently used last.
    std::list<std::pair<QString, PhotoAnalysis>> analyses_;
};

} // namespace lumivare
