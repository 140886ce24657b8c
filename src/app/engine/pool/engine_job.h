#pragma once
// The jobs an engine worker runs and the answers it gives: plain records copied into the worker
// and back, carrying no operations. Each record names its answer type.

#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"
#include "engine/model/fraction_rect.h"
#include "engine/model/frame_style.h"
#include "engine/model/lab_stats.h"
#include "engine/pixels/overlay.h"
#include "vision/quality_issue.h"
#include "vision/tools/erase_stroke.h"
#include "vision/tools/id_photo_spec.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace lumivare {

// The faces and person share of a photo, the answer of AnalyzeJob.
struct AnalysisSummary {
    int faceCount = 0;
    // The face boxes, left to right by their centres.
    std::vector<FractionRect> faces{};
    double aspect = 1.0;      // width / height
    double personShare = 0.0; // share of the photo covered by hair, body skin, face skin and clothes
    bool operator==(const AnalysisSummary &) const = default;
};

// The answer of a job that answers nothing but its success.
struct NoAnswer {
    bool operator==(const NoAnswer &) const = default;
};

// The JPEG bytes of a preview at most longSide pixels on its long side.
struct PreviewJob {
    using Answer = QByteArray;
    QString path;
    Adjustments adjustments;
    int longSide = 0;
    std::optional<LiquifyField> liquify{}; // the live field of the liquify tool, when editing
};

// A JPEG export written at outPath (never over an existing file).
struct ExportJob {
    using Answer = NoAnswer;
    QString path;
    Adjustments adjustments;
    QString outPath;
    // The watermark or frame overlay; immutable once handed to the job.
    std::shared_ptr<const Watermark> watermark{};
    int maxSide = 0; // 0 or less: full size
    std::optional<QString> tracePath{};
};

struct QualityJob {
    using Answer = QualityReport;
    QString path;
};

// The adjustments with the automatic light and colour settings.
struct AutoColorJob {
    using Answer = Adjustments;
    QString path;
    Adjustments adjustments;
};

// The Lab statistics of a reference photo (any image file; never its erased base).
struct LabStatsJob {
    using Answer = LabStats;
    QString path;
};

struct AnalyzeJob {
    using Answer = AnalysisSummary;
    QString path;
};

// The automatic frame, or none without a face.
struct AutoFrameJob {
    using Answer = std::optional<FractionRect>;
    QString path;
    Adjustments adjustments;
    FrameStyle style = FrameStyle::id3x4;
};

// An ID photo (or a sheet of copies) written at outPath; answers outPath.
struct IdPhotoJob {
    using Answer = QString;
    QString path;
    Adjustments adjustments;
    IdPhotoSpec spec;
    quint32 background = 0xFFFFFFFF; // ARGB
    QString outPath;
    double angle = 0; // degrees of roll correction
    int copies = 1;   // below 2: a single photo
};

// The strokes erased into the photo's erased base image; answers that image's path.
struct EraseJob {
    using Answer = QString;
    QString path;
    EraseStrokes strokes;
};

// The Lab statistics of the edited photo (without its own colour match).
struct EditedStatsJob {
    using Answer = LabStats;
    QString path;
    Adjustments adjustments;
};

using EngineJob = std::variant<PreviewJob, ExportJob, QualityJob, AutoColorJob, LabStatsJob, AnalyzeJob, AutoFrameJob,
                               IdPhotoJob, EraseJob, EditedStatsJob>;

// Every answer type once; the text answers (ID photo and erased base paths) share QString, the
// statistics share LabStats.
using JobAnswer = std::variant<std::monostate, NoAnswer, QByteArray, QualityReport, Adjustments, LabStats,
                               AnalysisSummary, std::optional<FractionRect>, QString>;

} // namespace lumivare
