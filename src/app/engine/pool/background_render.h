#pragma once
// The asynchronous render entry points the UI thread calls: they send the job to the engine's
// pool, or, before the pool has started, run the render in a one-off background task (which
// has no vision models, so previews and exports then get no portrait retouch). Called on the
// UI thread only; the parameters are copied into the job.

#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"
#include "engine/model/lab_stats.h"
#include "engine/pixels/overlay.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class BackgroundRender {
public:
    BackgroundRender() = delete;

    // The preview's JPEG bytes (EditorRender::renderPreview); low-priority jobs go to the pool's
    // low-priority worker.
    static QCoro::Task<QByteArray> renderPreviewInBackground(QString path, Adjustments adjustments, int longSide,
                                                             std::optional<LiquifyField> liquify = std::nullopt,
                                                             bool lowPriority = false);

    // The export (EditorRender::exportFile) at ordinary priority; the overlay travels with it.
    static QCoro::Task<> exportFileInBackground(QString path, Adjustments adjustments, QString outPath, int maxSide,
                                                std::optional<QString> tracePath = std::nullopt,
                                                std::shared_ptr<const Watermark> watermark = nullptr);

    // The Lab statistics of the edited photo at quarter size. Fails with StateError "Engine not
    // started" before the pool has started.
    static QCoro::Task<LabStats> editedStatsInBackground(QString path, Adjustments adjustments);
};

} // namespace lumivare
