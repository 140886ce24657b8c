/*
 * Collects pixel steps as closures and runs them over bands of an image in place. Adding a step
 * prepares its tables or noise once; `run` then only reads that prepared state, which the threads
 * share, while anything a step writes besides its band belongs in the scratch.
 */
#include "engine/render/band_pass.h"

#include "engine/pixels/finish_steps.h"
#include "engine/pixels/look_step.h"
#include "engine/pixels/row_bands.h"
#include "engine/render/render_steps.h"

namespace lumivare {

struct BandScratch {
    FinishScratch finish;
};

BandPass::BandPass() = default;
BandPass::~BandPass() = default;

void BandPass::look(std::shared_ptr<const Lut3d> table, double amount, const cv::Mat &tone)
{
    // Built before the table is moved from below; the closure also holds the table, which keeps it
    // alive for the step.
    auto step = std::make_shared<const LookStep>(*table, amount, tone);
    steps_.push_back(
        [table = std::move(table), step](cv::Mat &band, const cv::Range &, BandScratch &) { step->apply(band); });
}

void BandPass::tone(const cv::Mat &table)
{
    // The captured Mat shares its data with the caller's, so the table must not be modified before
    // `run`.
    steps_.push_back([table](cv::Mat &band, const cv::Range &, BandScratch &) { cv::LUT(band, table, band); });
}

void BandPass::color(const Adjustments &adjustments)
{
    auto pass = std::make_shared<const render_steps::ColorPass>(adjustments);
    // Input and output may be the same band: the pass writes its output only after its last read
    // of the input.
    steps_.push_back([pass](cv::Mat &band, const cv::Range &, BandScratch &) { pass->apply(band, band); });
}

void BandPass::clarity(const cv::Mat &photo, double amount)
{
    auto step = std::make_shared<const ClarityStep>(photo, amount);
    steps_.push_back([step](cv::Mat &band, const cv::Range &rows, BandScratch &scratch) {
        step->apply(band, rows, scratch.finish);
    });
}

void BandPass::vignette(cv::Size photo, double amount)
{
    auto step = std::make_shared<const VignetteStep>(photo, amount);
    steps_.push_back([step](cv::Mat &band, const cv::Range &rows, BandScratch &scratch) {
        step->apply(band, rows, scratch.finish);
    });
}

void BandPass::grain(cv::Size photo, double amount)
{
    auto step = std::make_shared<const GrainStep>(photo, amount);
    steps_.push_back([step](cv::Mat &band, const cv::Range &rows, BandScratch &scratch) {
        step->apply(band, rows, scratch.finish);
    });
}

void BandPass::run(cv::Mat &image) const
{
    CV_Assert(image.type() == CV_8UC3);
    if (steps_.empty())
        return;
    inParallelBands<BandScratch>(image.rows, kBandRows, [&](const cv::Range &rows, BandScratch &scratch) {
        // A view on the image's own rows, so what the steps write lands in the image.
        cv::Mat band = image.rowRange(rows);
        for (const Step &step : steps_)
            step(band, rows, scratch);
    });
}

} // namespace lumivare
