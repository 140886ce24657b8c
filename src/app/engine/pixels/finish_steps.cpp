/*
 * Each step's constructor computes a small auxiliary image once, and apply then enlarges only the
 * rows of one band and hands them to the matching per-pixel change in Finish. The apply methods
 * are const and keep their working memory in the caller's scratch, so bands can run in parallel
 * when each thread has its own.
 */
#include "engine/pixels/finish_steps.h"

#include <opencv2/imgproc.hpp>

namespace lumivare {

namespace {

// The enlarged auxiliary rows rounded to the auxiliary image's own depth, as resize rounds them.
const cv::Mat &enlargedRows(const BandResize &enlarge, const cv::Range &rows, int depth, FinishScratch &scratch)
{
    // The returned reference points into the scratch, so it holds only until the next call with
    // the same one.
    enlarge.rows(rows, scratch.values, scratch.sourceRows);
    scratch.values.convertTo(scratch.levels, depth);
    return scratch.levels;
}

} // namespace

GrainStep::GrainStep(cv::Size photo, double amount)
    : grain8_(Finish::grainFromNoise(Finish::grainNoise(Finish::grainNoiseSize(photo)), amount)),
      enlarge_(grain8_, photo, cv::INTER_LINEAR)
{
}

void GrainStep::apply(cv::Mat &band, const cv::Range &rows, FinishScratch &scratch) const
{
    Finish::addGrain(band, enlargedRows(enlarge_, rows, CV_8U, scratch));
}

VignetteStep::VignetteStep(cv::Size photo, double amount)
    : table_(Finish::vignetteTable(amount)), enlarge_(table_, photo, cv::INTER_CUBIC)
{
}

void VignetteStep::apply(cv::Mat &band, const cv::Range &rows, FinishScratch &scratch) const
{
    // The weights stay 16-bit because 16384 stands for 1.
    Finish::weighVignette(band, enlargedRows(enlarge_, rows, CV_16U, scratch));
}

// The base is taken from the photo here, so the step must be built before any band is changed in
// place.
ClarityStep::ClarityStep(const cv::Mat &photo, double amount)
    : smallBase_(Finish::claritySmallBase(photo)), enlarge_(smallBase_, photo.size(), cv::INTER_LINEAR), amount_(amount)
{
}

void ClarityStep::apply(cv::Mat &band, const cv::Range &rows, FinishScratch &scratch) const
{
    Finish::addClarity(band, enlargedRows(enlarge_, rows, CV_8U, scratch), amount_);
}

} // namespace lumivare
