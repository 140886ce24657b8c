#include "engine/render/editor_engine.h"

#include "engine/pixels/lut3d.h"
#include "engine/render/band_pass.h"
#include "engine/render/render_steps.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace lumivare {

namespace {

void addEffects(BandPass &pass, const Adjustments &a, cv::Size size)
{
    if (a.vignette != 0)
        pass.vignette(size, std::clamp(a.vignette, -1.0, 1.0));
    if (a.grain > 0)
        pass.grain(size, std::min(a.grain, 1.0));
}

} // namespace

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

    // Look, tone and colour, and when nothing between needs the whole image also the
    // finishing effects, in one pass over the pixels; clarity reads the whole image first, so
    // it and the effects after it make a second pass.
    const bool colorMatch = a.hasColorMatch() && options.portrait.colorMatch;
    const bool clarity = a.clarity != 0;
    BandPass first;
    bool looked = false;
    const cv::Mat tone = render_steps::hasTone(a) ? render_steps::toneLut(a) : cv::Mat();
    if (a.hasLut()) {
        if (std::shared_ptr<const Lut3d> table = Lut3d::load(a.lut.toStdString())) {
            first.look(std::move(table), a.lutAmount, tone);
            looked = true;
        }
    }
    if (!tone.empty() && !looked)
        first.tone(tone);
    if (a.saturation != 0 || a.vibrance != 0 || a.hasHsl())
        first.color(a);
    // Vignette and grain wait for a second pass behind a step that needs the whole image.
    const bool effectsWait = colorMatch || clarity;
    if (!effectsWait)
        addEffects(first, a, image.size());
    first.run(image);
    if (looked)
        stage("look");
    stage("tone and colour");

    if (colorMatch) {
        // hasColorMatch holds six numbers.
        options.portrait.colorMatch(image, LabStats::fromList(a.matchStats), std::clamp(a.matchStrength, 0.0, 1.0));
        stage("colour style");
    }
    if (effectsWait) {
        BandPass second;
        if (clarity)
            second.clarity(image, std::clamp(a.clarity, -1.0, 1.0));
        addEffects(second, a, image.size());
        second.run(image);
    }
    stage("finish");
    return image;
}

cv::Mat EditorEngine::orient(cv::Mat image, const Adjustments &adjustments)
{
    return render_steps::geometry(std::move(image), adjustments.copyWith({.crop = CropRatio::original}));
}

} // namespace lumivare
