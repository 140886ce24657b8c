/*
 * Checks how AutoFrame places a crop frame around the main face, and how that frame is merged into
 * existing adjustments. The first test runs a table of photos through frameFor() and compares the
 * result with fixed fractions of the photo's width and height. The second compares framed() with
 * frameFor() itself, so exact positions are pinned down only by the table.
 */
#include "vision/tools/auto_frame.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumivare {
namespace {

// Eyes 40 % down at 30 % and 70 % across the box, mouth corners 80 % down at 35 % and 65 %:
// the landmarks' mean x is the box centre.
Face faceIn(double x, double y, double w, double h)
{
    Face face{x, y, w, h, {}};
    face.landmarks = {FacePoint{x + 0.3 * w, y + 0.4 * h}, FacePoint{x + 0.7 * w, y + 0.4 * h},
                      FacePoint{x + 0.5 * w, y + 0.6 * h}, FacePoint{x + 0.35 * w, y + 0.8 * h},
                      FacePoint{x + 0.65 * w, y + 0.8 * h}};
    return face;
}

struct FrameCase {
    const char *name;
    std::vector<Face> faces;
    int width;
    int height;
    FrameStyle style;
    std::optional<QList<double>> expected;
};

TEST(AutoFrame, FramesTheMainFace)
{
    const Face portrait = faceIn(0.4, 0.3, 0.2, 0.1);
    // The portrait's box is 800 x 600 px with its top at 1800 px, and the head is counted from 270
    // px above it, so 870 px high. 870 / 0.62 gives the 1403.2 px frame, which is 1052.4 px wide
    // and centred on x = 2000: its left edge is 1473.8 / 4000 = 0.368. The square frame has sides
    // of 1933.3 px, a head share of 0.45.
    const FrameCase cases[] = {
        {"no faces", {}, 4000, 6000, FrameStyle::id3x4, std::nullopt},
        // head 1530 .. 2400 px: frame 1403.2 px high (head share 0.62), 3 : 4, margin 0.10 above
        {"ID photo 3x4",
         {portrait},
         4000,
         6000,
         FrameStyle::id3x4,
         QList<double>{0.36844758064516125, 0.23161290322580647, 0.26310483870967744, 0.2338709677419355}},
        {"yearbook square",
         {portrait},
         4000,
         6000,
         FrameStyle::yearbookSquare,
         QList<double>{0.25833333333333336, 0.21633333333333332, 0.48333333333333334, 0.3222222222222222}},
        // the head's top lies above the photo: the frame stops at the top edge
        {"face at the top edge",
         {faceIn(0.4, 0.02, 0.2, 0.1)},
         4000,
         6000,
         FrameStyle::id3x4,
         QList<double>{0.36844758064516125, 0.0, 0.26310483870967744, 0.2338709677419355}},
        // a 750 x 1000 frame is the largest 3 : 4 that fits: the head takes more than its share
        {"face too large for the frame",
         {faceIn(0.1, 0.3, 0.8, 0.6)},
         1000,
         1000,
         FrameStyle::id3x4,
         QList<double>{0.125, 0.0, 0.75, 1.0}},
        {"equal faces: the first",
         {portrait, faceIn(0.0, 0.3, 0.2, 0.1)},
         4000,
         6000,
         FrameStyle::id3x4,
         QList<double>{0.36844758064516125, 0.23161290322580647, 0.26310483870967744, 0.2338709677419355}},
        {"the largest face",
         {faceIn(0.0, 0.3, 0.1, 0.05), portrait},
         4000,
         6000,
         FrameStyle::id3x4,
         QList<double>{0.36844758064516125, 0.23161290322580647, 0.26310483870967744, 0.2338709677419355}},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FractionRect> frame = AutoFrame::frameFor(c.faces, c.width, c.height, c.style);
        // Has to be an ASSERT: the loop below dereferences c.expected, which is empty for the case
        // without faces.
        ASSERT_EQ(frame.has_value(), c.expected.has_value());
        if (!frame)
            continue;
        const QList<double> values = frame->toList();
        ASSERT_EQ(values.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(values.at(i), c.expected->at(i), 1e-9) << "value " << i;
    }
}

TEST(AutoFrame, FramedAdjustmentsTakeTheFrameAndTheStylesCrop)
{
    const Adjustments edited{.exposure = 0.3, .crop = CropRatio::r16x9};
    // Without a face the adjustments come back unchanged, and the 16 : 9 crop stays although the
    // style asks for another.
    EXPECT_EQ(AutoFrame::framed(edited, {}, 4000, 6000, FrameStyle::id4x6), edited);

    const Adjustments framed = AutoFrame::framed(edited, {faceIn(0.4, 0.3, 0.2, 0.1)}, 4000, 6000, FrameStyle::id4x6);
    EXPECT_EQ(framed.crop, CropRatio::r2x3);
    EXPECT_EQ(FractionRect::fromList(framed.frame),
              AutoFrame::frameFor({faceIn(0.4, 0.3, 0.2, 0.1)}, 4000, 6000, FrameStyle::id4x6));
    // Compared exactly, since the exposure is meant to pass through untouched; only the crop and
    // the frame are replaced.
    EXPECT_EQ(framed.exposure, 0.3);
    EXPECT_TRUE(framed.hasFrame());
}

} // namespace
} // namespace lumivare
