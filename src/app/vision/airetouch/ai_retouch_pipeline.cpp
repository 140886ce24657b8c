// The order of the portrait retouch steps, the gate of each and the masks that join them.
// The face-geometry and eye edits change the 8-bit source; everything after works on a float
// work image (0..255, not clamped between steps) that only becomes 8-bit again at the end, while
// the final 8-bit source stays the input of every surface smoothing.
#include "vision/airetouch/ai_retouch.h"

#include "engine/pixels/parallel_ops.h"
#include "vision/retouch/background_sky.h"
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/face_shape.h"
#include "vision/retouch/hair.h"
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"
#include "vision/retouch/skin.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <optional>
#include <set>

namespace lumivare {

namespace {

using namespace retouch_tuning;
using retouch_util::clamp01;

// Zero and negative settings count as off: {0, -0.2, 0.3} passes, {0, -0.2} does not.
bool anyPositive(std::initializer_list<double> values)
{
    return std::any_of(values.begin(), values.end(), [](double v) { return v > 0; });
}

// One run of the retouch: the photo as it moves through the steps.
class Retouch {
public:
    // Only the image is taken over. The adjustments and the analysis are held by reference and
    // must outlive the run.
    Retouch(cv::Mat source, const Adjustments &adjustments, const PhotoAnalysis &analysis)
        : a_(adjustments), analysis_(analysis), faces_(analysis.faces()), source_(std::move(source))
    {
    }

    // Good for one call per object, because both images are released by the end. Steps up to
    // editEyesAndTeeth rewrite source_; the later ones read it and change only work_.
    cv::Mat run()
    {
        reshape();
        W_ = source_.cols;
        H_ = source_.rows;
        // Blur sizes are multiples of the longer side, so a 4000 x 3000 photo is blurred twice as
        // wide as its 2000 x 1500 copy and both look alike.
        L_ = std::max(W_, H_);
        removeBlemishes();
        editEyesAndTeeth();
        // Must follow the last edit of source_, since a later change there would not reach work_
        // by itself.
        parallel_ops::convertTo(source_, work_, CV_32FC3);

        smoothSkin();
        evenToneAndShine();
        wrinklesAndEyeBags();
        clothWrinkles();
        skinTone();
        skinFinish();
        hairColour();
        stubble();
        neckAndLipLines();
        greyHair();
        sky();
        cleanBackground();
        smoothClothes();
        brightenEyes();
        bokeh();
        backgroundEdits();

        // Dropped before the output is allocated, so that the run does not hold source, work image
        // and result at the same time.
        source_.release();
        cv::Mat out;
        parallel_ops::convertTo(work_, out, CV_8UC3);
        work_.release();
        return out;
    }

private:
    bool hasFaces() const { return !faces_.empty(); }
    // Without the class planes every step that works through a mask is skipped.
    bool segmented() const { return analysis_.segmented(); }

    // Needs W_ and H_, so it cannot be used before reshape has finished. Nothing is cached here: a
    // step that uses a mask twice keeps it in a local.
    cv::Mat mask(const std::set<Segment> &segments, double feather = kFeather) const
    {
        return analysis_.mask(segments, W_, H_, feather);
    }
    cv::Mat skinMask() const { return mask({Segment::faceSkin, Segment::bodySkin}); }
    cv::Mat faceSkinMask() const { return mask({Segment::faceSkin}); }
    cv::Mat clothesMask() const { return mask({Segment::clothes}); }
    cv::Mat hairMask() const { return mask({Segment::hair}); }
    cv::Mat backgroundMask() const { return mask({Segment::background}, kBackgroundFeather); }

    // The work image moved towards the target through the mask by amount (clamped to 0..1).
    void clampedBlend(const cv::Mat &target, const cv::Mat &m, double amount)
    {
        work_ = RetouchSurfaces::blend(work_, target, m, clamp01(amount));
    }
    // The work image replaced by the target wherever the mask is 1.
    void maskBlend(const cv::Mat &target, const cv::Mat &m) { work_ = RetouchSurfaces::blend(work_, target, m, 1); }

    // The mid-sized ripples of a surface: the band between a fine and a coarse blur.
    cv::Mat ripples(const cv::Mat &surface) const
    {
        // Both blurs agree on an even area and leave 0 there; callers subtract a share of the
        // result to flatten folds and unevenness.
        return RetouchSurfaces::gauss(surface, kRippleFine * L_) - RetouchSurfaces::gauss(surface, kRippleCoarse * L_);
    }

    // Face slimming, face shaping and eye enlarging replace the source.
    void reshape()
    {
        if (!hasFaces())
            return;
        // Each of the three edits gets the pixels left by the one before, but all of them use the
        // face positions of the analysis, which are not updated in between.
        if (a_.faceSlim > 0)
            source_ = FaceShape::slimFaces(source_, faces_, a_.faceSlim);
        if (anyPositive({a_.noseSlim, a_.cheekPlump, a_.smile, a_.doubleChin}))
            source_ = FaceShape::shapeFaces(source_, faces_, a_);
        if (a_.eyeEnlarge > 0)
            source_ = EyesTeeth::enlargeEyes(source_, faces_, a_.eyeEnlarge);
    }

    // Skin blemishes (facial features kept), tattoos, then spots on the clothes.
    void removeBlemishes()
    {
        if (!segmented())
            return;
        if (a_.blemish > 0)
            source_ = Skin::removeBlemishes(source_, analysis_, a_.blemish);
        if (a_.tattoo > 0)
            source_ = Skin::removeTattoos(source_, analysis_, a_.tattoo);
        // The same routine as for skin, pointed at the clothes class.
        if (a_.clothBlemish > 0)
            source_ = Skin::removeBlemishes(source_, analysis_, a_.clothBlemish, {Segment::clothes}, false);
    }

    // Red eye, eye whites, teeth and catchlights, in place on a copy of the source: the matrix
    // taken over may share its pixels with the caller's.
    void editEyesAndTeeth()
    {
        // Lists each setting used below and spares the copy when all are off. A new in-place edit
        // needs its setting here too, or it would run only when one of the others is on.
        if (!anyPositive({a_.redEye, a_.eyeWhiten, a_.teethWhiten, a_.catchlight}))
            return;
        source_ = source_.clone();
        if (a_.redEye > 0)
            EyesTeeth::removeRedEye(source_, faces_, a_.redEye);
        if (a_.eyeWhiten > 0)
            EyesTeeth::whitenEyes(source_, faces_, a_.eyeWhiten);
        if (a_.teethWhiten > 0)
            EyesTeeth::whitenTeeth(source_, faces_, a_.teethWhiten);
        if (a_.catchlight > 0)
            EyesTeeth::addCatchlights(source_, faces_, a_);
    }

    void smoothSkin()
    {
        if (a_.skinSmooth <= 0 || !segmented())
            return;
        const cv::Mat smooth = RetouchSurfaces::smoothSurface(source_, a_.skinSmooth, clamp01(a_.textureKeep));
        // The strength counts twice, once in how smooth the surface gets and once in how far the
        // skin moves towards it.
        clampedBlend(smooth, skinMask(), kSkinSmoothBlend * a_.skinSmooth);
    }

    void evenToneAndShine()
    {
        if ((a_.evenTone <= 0 && a_.shine <= 0) || !segmented())
            return;
        const cv::Mat skin = skinMask();
        if (a_.evenTone > 0) {
            // Blotches between the two blur sizes are isolated here; taking part of them away
            // evens the tone while finer texture and broad shading stay.
            const cv::Mat band =
                RetouchSurfaces::gauss(work_, kToneBandFine * L_) - RetouchSurfaces::gauss(work_, kToneBandCoarse * L_);
            const cv::Mat target = work_ - kToneBandCut * band;
            clampedBlend(target, skin, a_.evenTone);
        }
        if (a_.shine > 0) {
            cv::Mat highlight = work_ - RetouchSurfaces::gauss(work_, kShineBlur * L_);
            // Keeps only what is brighter than its surroundings: 230 over a blurred 200 gives 30,
            // while 180 gives -20 and becomes 0. Without this, subtracting the highlight would
            // lighten the darker pixels.
            cv::max(highlight, 0, highlight);
            // 0 at grey kShineFrom and below, 1 from kShineSpan levels above it.
            cv::Mat grey;
            cv::cvtColor(work_, grey, cv::COLOR_BGR2GRAY);
            cv::Mat brightness;
            // Computes (grey - kShineFrom) / kShineSpan. With 180 and 40, for instance, grey 200
            // would give 0.5.
            grey.convertTo(brightness, CV_32F, 1.0 / kShineSpan, -kShineFrom / kShineSpan);
            grey.release();
            cv::max(brightness, 0, brightness);
            cv::min(brightness, 1, brightness);
            const cv::Mat weight = skin.mul(brightness);
            const cv::Mat target = work_ - kShineCut * highlight;
            clampedBlend(target, weight, a_.shine);
        }
    }

    void wrinklesAndEyeBags()
    {
        if (!segmented())
            return;
        // No regions ends the whole step, the eye bags included.
        const std::optional<cv::Mat> regions = Skin::faceRegions(faces_, a_, W_, H_);
        if (!regions)
            return;
        const cv::Mat faceSkin = faceSkinMask();
        {
            // Smoothing and blend both run at full strength, so the settings can weigh in only
            // through the regions mask. The block frees the smoothed copy before the eye bags are
            // handled.
            const cv::Mat smooth = RetouchSurfaces::smoothSurface(source_, 1, kWrinkleTexture);
            maskBlend(smooth, regions->mul(faceSkin));
        }
        if (a_.eyeBags > 0) {
            // A record with eyeBags alone narrows the mask to that edit, so the lightening does
            // not spread to the other regions smoothed above.
            const std::optional<cv::Mat> bags = Skin::faceRegions(faces_, Adjustments{.eyeBags = a_.eyeBags}, W_, H_);
            if (!bags)
                return;
            cv::Mat bright;
            // Reads work_ after the smoothing, so the lift adds to it instead of replacing it.
            work_.convertTo(bright, CV_32FC3, kEyeBagGain, kEyeBagLift);
            maskBlend(bright, bags->mul(faceSkin));
        }
    }

    void clothWrinkles()
    {
        if (a_.clothWrinkle <= 0 || !segmented())
            return;
        const cv::Mat s = RetouchSurfaces::smoothSurface(source_, 1, kClothWrinkleTexture);
        // A smoothed level of 130 with a ripple of 10 would become 124 at a cut of 0.6.
        const cv::Mat target = s - kClothRippleCut * ripples(s);
        clampedBlend(target, clothesMask(), a_.clothWrinkle);
    }

    void skinTone()
    {
        if ((a_.skinUnify <= 0 && a_.skinWhiten <= 0) || !segmented())
            return;
        const cv::Mat skin = skinMask();
        // Both strengths act inside the routine, which is why the result is then blended at full
        // weight.
        const cv::Mat toned = Skin::skinTone(work_, skin, clamp01(a_.skinUnify), clamp01(a_.skinWhiten));
        maskBlend(toned, skin);
    }

    void skinFinish()
    {
        if (a_.skinTexture == SkinFinishKind::none || a_.skinTextureAmount <= 0 || !segmented())
            return;
        const cv::Mat finished = Skin::skinFinish(work_, a_.skinTexture, a_.skinTextureAmount);
        maskBlend(finished, skinMask());
    }

    void hairColour()
    {
        // Hue and saturation shift either way, so only exactly 0 means off; gloss has no negative
        // side.
        if ((a_.hairHue == 0 && a_.hairSaturation == 0 && a_.hairGloss <= 0) || !segmented())
            return;
        const cv::Mat coloured = Hair::hair(work_, a_.hairHue, a_.hairSaturation, clamp01(a_.hairGloss));
        maskBlend(coloured, hairMask());
    }

    void stubble()
    {
        if (a_.stubble <= 0 || !hasFaces() || !segmented())
            return;
        // The last argument is what sets this call apart from the one in neckAndLipLines, which
        // passes false.
        const std::optional<cv::Mat> regions = Skin::lineRegions(faces_, a_, W_, H_, true);
        if (!regions)
            return;
        // Face.w is a fraction of the photo's width: 0.25 in a 4000 pixel wide photo gives 1000
        // pixels. Without a main face, kNoFaceWidth stands in.
        const double faceWidth = analysis_.mainFace().value_or(Face{.w = kNoFaceWidth}).w * W_;
        const cv::Mat target = Skin::removeSpecks(source_, faceWidth);
        clampedBlend(target, regions->mul(faceSkinMask()), a_.stubble);
    }

    void neckAndLipLines()
    {
        // Needs faces but no class planes, so it also runs on a photo that was not segmented.
        if (!anyPositive({a_.neckLines, a_.lipLines}) || !hasFaces())
            return;
        const std::optional<cv::Mat> regions = Skin::lineRegions(faces_, a_, W_, H_, false);
        if (!regions)
            return;
        maskBlend(RetouchSurfaces::smoothSurface(source_, 1, kLineTexture), *regions);
    }

    void greyHair()
    {
        // Comes after hairColour and therefore judges the hair as already recoloured.
        if (a_.whiteHair > 0 && segmented())
            work_ = Hair::coverGreyHair(work_, hairMask(), a_.whiteHair);
    }

    void sky()
    {
        if ((a_.skyEnhance <= 0 && a_.skyStyle == SkyStyle::none) || !segmented())
            return;
        // The mask is worked out from the current work image as well as the analysis, so the steps
        // before this one can influence it.
        const cv::Mat m = BackgroundSky::skyMask(work_, analysis_);
        work_ = BackgroundSky::sky(work_, m, a_.skyStyle, clamp01(a_.skyEnhance));
    }

    void cleanBackground()
    {
        if ((a_.bgClean <= 0 && a_.bgBalance <= 0) || !segmented())
            return;
        // One mask serves both edits; balancing changes work_ but not the mask.
        const cv::Mat background = backgroundMask();
        if (a_.bgBalance > 0)
            maskBlend(BackgroundSky::balanceBackground(work_, background, a_.bgBalance), background);
        if (a_.bgClean > 0) {
            const cv::Mat s = RetouchSurfaces::smoothSurface(source_, 1, 0);
            const cv::Mat target = s - kBackgroundRippleCut * ripples(s);
            clampedBlend(target, background, a_.bgClean);
        }
    }

    void smoothClothes()
    {
        if (a_.clothSmooth <= 0 || !segmented())
            return;
        const cv::Mat smooth = RetouchSurfaces::smoothSurface(source_, a_.clothSmooth, kClothTexture);
        clampedBlend(smooth, clothesMask(), a_.clothSmooth);
    }

    void brightenEyes()
    {
        if (a_.eyeBrighten <= 0 || !hasFaces())
            return;
        const cv::Mat eyes = EyesTeeth::eyeMask(faces_, W_, H_);
        cv::Mat bright;
        // Stretches contrast around the level kEyeShift / kEyeGain, whatever the strength. With a
        // gain of 0.3 and a shift of 12 at full strength, 40 stays, 100 becomes 118 and 20 becomes
        // 14.
        work_.convertTo(bright, CV_32FC3, 1 + kEyeGain * a_.eyeBrighten, -kEyeShift * a_.eyeBrighten);
        work_ = RetouchSurfaces::blend(work_, bright, eyes, kEyeBlend);
    }

    void bokeh()
    {
        if (a_.bgBokeh <= 0 || !segmented())
            return;
        const cv::Mat background = backgroundMask();
        // Runs ahead of backgroundEdits, so a plain blur, light change or colour fill acts on the
        // bokeh result.
        maskBlend(BackgroundSky::bokeh(work_, background, clamp01(a_.bgBokeh)), background);
    }

    // Blur, light, saturation and colour fill of the background, in this order.
    void backgroundEdits()
    {
        // Light and saturation work in both directions and are compared with 0; a negative blur
        // counts as off.
        if ((a_.bgBlur <= 0 && a_.bgLight == 0 && a_.bgSaturation == 0 && a_.bgColor == 0) || !segmented())
            return;
        const cv::Mat background = backgroundMask();
        // The added minimum gives even a tiny setting a visible starting blur.
        if (a_.bgBlur > 0)
            maskBlend(RetouchSurfaces::fastBlur(work_, kBackgroundBlur * a_.bgBlur + kBackgroundBlurMin), background);
        if (a_.bgLight != 0) {
            cv::Mat lit;
            work_.convertTo(lit, CV_32FC3, 1 + kBackgroundLight * a_.bgLight);
            maskBlend(lit, background);
        }
        // Raising pushes each channel away from grey: at 0.5, a channel of 180 over grey 120
        // becomes 210. Lowering blends towards grey instead: at -0.4 it becomes 156, and at -1
        // plain grey.
        if (const double s = a_.bgSaturation; s != 0) {
            cv::Mat grey, grey3;
            cv::cvtColor(work_, grey, cv::COLOR_BGR2GRAY);
            cv::cvtColor(grey, grey3, cv::COLOR_GRAY2BGR);
            grey.release();
            if (s > 0) {
                cv::Mat target;
                cv::addWeighted(work_, 1 + s, grey3, -s, 0, target);
                work_ = RetouchSurfaces::blend(work_, target, background, 1);
            } else {
                work_ = RetouchSurfaces::blend(work_, grey3, background, -s);
            }
        }
        // The whole value 0 means no fill, so black needs a non-zero alpha byte, as in 0xFF000000.
        if (a_.bgColor != 0) {
            // ARGB: the alpha byte is ignored.
            const quint32 argb = quint32(a_.bgColor);
            // The lowest byte goes first because the image is BGR: 0xFF3366CC gives blue 204,
            // green 102, red 51.
            const cv::Mat plane(work_.size(), CV_32FC3,
                                cv::Scalar(argb & 0xFF, (argb >> 8) & 0xFF, (argb >> 16) & 0xFF));
            maskBlend(plane, background);
        }
    }

    const Adjustments &a_;
    const PhotoAnalysis &analysis_;
    const std::vector<Face> &faces_;
    cv::Mat source_; // 8-bit BGR
    cv::Mat work_;   // float BGR, 0..255
    // Width, height and longer side stay 0 until run reads them from the reshaped source.
    int W_ = 0;
    int H_ = 0;
    int L_ = 0;
};

} // namespace

cv::Mat AiRetouch::apply(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis &analysis)
{
    // Checked before any step, since the steps rely on three 8-bit channels.
    retouch_util::requireBgr8(image, "portrait retouch");
    return Retouch(std::move(image), adjustments, analysis).run();
}

} // namespace lumivare
