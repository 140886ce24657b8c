#include "engine/render/editor_engine.h"

#include "engine/pixels/effects.h"
#include "engine/pixels/lut3d.h"
#include "engine/render/render_steps.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace lumivare {

cv::Mat EditorEngine::apply(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis *analysis,
                            const RenderOptions &options)
{
    CV_Assert(image.type() == CV_8UC3);
    const Adjustments &a = adjustments;
    const auto stage = [&](const char *name) {
        if (options.onStage)
            options.onStage(QString::fromLatin1(name));
    };

    if (a.hasAi() && analysis && options.portrait.retouch) {
        image = options.portrait.retouch(std::move(image), a, analysis->only(a.faceTargets));
        stage("ai retouch");
    }
    if (options.liquify && !options.liquify->isEmpty()) {
        image = options.liquify->apply(image);
        stage("liquify");
    }
    image = render_steps::geometry(std::move(image), a);
    stage("geometry");

    if (a.hasLut()) {
        if (const std::shared_ptr<const Lut3d> table = Lut3d::load(a.lut.toStdString())) {
            if (!image.isContinuous())
                image = image.clone();
            Lut3d::applyInPlace(*table, image, a.lutAmount);
            stage("look");
        }
    }
    if (render_steps::hasTone(a)) {
        const cv::Mat table = render_steps::toneLut(a);
        cv::LUT(image, table, image); // per pixel, so in place
    }
    if (a.saturation != 0 || a.vibrance != 0 || a.hasHsl())
        image = render_steps::color(image, a);
    stage("tone and colour");

    if (a.hasColorMatch() && options.portrait.colorMatch) {
        // hasColorMatch holds six numbers.
        options.portrait.colorMatch(image, LabStats::fromList(a.matchStats), std::clamp(a.matchStrength, 0.0, 1.0));
        stage("colour style");
    }
    if (a.clarity != 0)
        Finish::clarity(image, std::clamp(a.clarity, -1.0, 1.0));
    if (a.vignette != 0)
        Finish::vignette(image, std::clamp(a.vignette, -1.0, 1.0));
    if (a.grain > 0)
        Finish::grain(image, std::min(a.grain, 1.0));
    stage("finish");
    return image;
}

cv::Mat EditorEngine::orient(cv::Mat image, const Adjustments &adjustments)
{
    return render_steps::geometry(std::move(image), adjustments.copyWith({.crop = CropRatio::original}));
}

} // namespace lumivare
