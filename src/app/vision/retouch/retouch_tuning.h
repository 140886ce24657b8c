#pragma once
// The tuned numbers of the portrait retouch in one table: where the face routines put their
// regions on a face, and the coefficients with which the retouch steps join their results.
// Face proportions are fractions of the face box: x values and widths of its width, y values and
// heights of its height, unless the line says otherwise. L is the image's longer side.

namespace lumivare::retouch_tuning {

// An ellipse placed from an anchor on the face: centre offset (x, y) and radii (rx, ry).
struct FaceOval {
    double x = 0;
    double y = 0;
    double rx = 0;
    double ry = 0;
};

// Face width assumed without a detected face, of the image's side.
inline constexpr double kNoFaceWidth = 0.25;

// Face shape.
inline constexpr double kSlimMaxPull = 0.07;              // sideways pull of the slimming at amount 1
inline constexpr double kSlimPullWidth = 0.2048;          // spread of the pull: exp(-e^2 / kSlimPullWidth)
inline constexpr double kSlimPullAt = 0.9;                // of the half face width: where the pull is strongest
inline constexpr double kSlimMargin = 0.4;                // slimmed region beyond each side of the face box
inline constexpr double kSlimBelow = 0.2;                 // slimmed region below the face box
inline constexpr double kSlimRise = 0.45;                 // of the eye-to-bottom span: where the pull is full
inline constexpr double kSlimFallFrom = 0.8;              // of that span: where the pull starts to fade
inline constexpr double kSlimFall = 0.2;                  // of that span: the fade down to none
inline constexpr double kShapeMargin = 0.4;               // reshaped region beyond each side of the face box
inline constexpr double kShapeAbove = 0.1;                // reshaped region above the face box
inline constexpr double kShapeBelow = 0.6;                // reshaped region below the chin
inline constexpr FaceOval kNoseLobe{0, -0.04, 0.15, 0.2}; // from the nose tip
inline constexpr double kNosePull = 0.3;                  // outward sampling of the nose slimming
inline constexpr double kCheekOut = 0.06;                 // cheek centre beside each eye, outwards
inline constexpr double kCheekDown = 0.5;                 // cheek centre, of the way from the eyes to the mouth
inline constexpr FaceOval kCheekLobe{0, 0, 0.2, 0.18};    // around each cheek centre
inline constexpr double kCheekPull = 0.18;                // sampling towards the cheek centre
inline constexpr FaceOval kSmileLobe{0, 0, 0.12, 0.09};   // around each mouth corner
inline constexpr double kSmileLift = 0.018;               // upward shift of the mouth corners
inline constexpr double kSmileWiden = 0.006;              // outward shift of the mouth corners
inline constexpr FaceOval kChinLobe{0, 0.16, 0.38, 0.22}; // below the chin's centre
inline constexpr double kChinLift = 0.07;                 // upward shift of the double chin

// Eyes and teeth.
inline constexpr double kRedEyeRadius = 0.06;          // of the face width, around each eye
inline constexpr FaceOval kEyeWhite{0, 0, 0.1, 0.045}; // around each eye
inline constexpr double kEnlargeRadius = 0.17;         // magnified disc around each eye
inline constexpr double kEnlargeMax = 0.14;            // magnification at the eye centre at strength 1
inline constexpr FaceOval kTeeth{0, 0, 0.6, 0.3};      // around the mouth centre, radii of the mouth width
inline constexpr double kMinMouthWidth = 8;            // pixels, the least mouth width of teeth whitening
inline constexpr double kCatchlightRadius = 0.013;     // of the face width
inline constexpr double kCatchlightOffset = 0.012;     // up and towards the image's left, of the face size
inline constexpr double kCatchlightStrength = 0.85;    // share of white at the spot's centre at catchlight 1
inline constexpr double kEyeMaskRadius = 0.09;         // of the face width, the disc of eye brightening

// Skin.
inline constexpr FaceOval kKeepEye{0, -0.04, 0.2, 0.15};        // eyes left out of blemish removal
inline constexpr FaceOval kKeepNose{0, 0, 0.13, 0.1};           // the nose left out of blemish removal
inline constexpr FaceOval kKeepMouth{0, 0, 0.75, 0.12};         // the mouth; rx of the mouth width
inline constexpr double kBlemishMedian = 0.06;                  // of the face width, the median of the surroundings
inline constexpr double kBlemishRadius = 0.02;                  // of the face width, the largest blemish
inline constexpr FaceOval kForehead{0, -0.3, 0.3, 0.1};         // above the middle of the eyes
inline constexpr FaceOval kEyeBag{0, 0.11, 0.11, 0.045};        // below each eye
inline constexpr FaceOval kCrowsFeet{0.17, 0.01, 0.06, 0.06};   // beside each eye, outwards
inline constexpr FaceOval kNasolabial{0.06, 0, 0.05, 0.1};      // between nose tip and mouth corner, outwards
inline constexpr double kNasolabialTilt = 20;                   // degrees, the top towards the nose
inline constexpr FaceOval kNeckLines{0, 0.25, 0.38, 0.22};      // below the chin's centre
inline constexpr FaceOval kLipLines{0, 0, 0.26, 0.09};          // around the mouth centre
inline constexpr FaceOval kUpperLipStubble{0, 0, 0.22, 0.06};   // halfway between nose tip and mouth
inline constexpr FaceOval kChinStubble{0, -0.1, 0.32, 0.14};    // above the chin, under the mouth centre
inline constexpr FaceOval kCheekStubble{0.12, 0.05, 0.12, 0.2}; // beside each mouth corner, outwards
inline constexpr FaceOval kLipsCut{0, 0, 0.7, 0.35};        // lips kept out of the stubble; radii of the mouth width
inline constexpr double kLineSoftness = 0.05;               // of the face width, the blur of the line regions
inline constexpr double kSpeckSize = 0.012;                 // of the face width, the closing of stubble specks
inline constexpr FaceOval kTattooFaceGuard{0, 0, 0.6, 0.7}; // around the face centre, never repainted

// The retouch steps.
inline constexpr double kFeather = 0.004;            // of L, the blur of the class masks
inline constexpr double kBackgroundFeather = 0.006;  // of L, the blur of the background mask
inline constexpr double kRippleFine = 0.01;          // of L, the fine blur of the ripples (fine - coarse)
inline constexpr double kRippleCoarse = 0.04;        // of L, the coarse blur of the ripples
inline constexpr double kSkinSmoothBlend = 0.9;      // share of the smoothed skin at skinSmooth 1
inline constexpr double kToneBandFine = 0.012;       // of L, the fine blur of the blotches that even tone removes
inline constexpr double kToneBandCoarse = 0.05;      // of L, the coarse blur of those blotches
inline constexpr double kToneBandCut = 0.75;         // share of those blotches taken out
inline constexpr double kShineBlur = 0.008;          // of L, the highlight detail that shine removes
inline constexpr double kShineFrom = 170;            // grey level where shine removal starts
inline constexpr double kShineSpan = 60;             // grey levels up to full shine removal
inline constexpr double kShineCut = 1.2;             // share of the highlight detail taken out
inline constexpr double kWrinkleTexture = 0.2;       // texture kept by the wrinkle smoothing
inline constexpr double kEyeBagGain = 1.04;          // gain of the brightened eye bags
inline constexpr double kEyeBagLift = 3;             // grey levels added to the brightened eye bags
inline constexpr double kClothWrinkleTexture = 0.15; // texture kept under cloth wrinkles
inline constexpr double kClothRippleCut = 0.8;       // share of the cloth ripples taken out
inline constexpr double kLineTexture = 0.15;         // texture kept by the neck and lip line smoothing
inline constexpr double kBackgroundRippleCut = 0.9;  // share of the background ripples taken out
inline constexpr double kClothTexture = 0.25;        // texture kept by the cloth smoothing
inline constexpr double kEyeGain = 0.22;             // gain added by eye brightening at eyeBrighten 1
inline constexpr double kEyeShift = 8;               // grey levels taken off by eye brightening at eyeBrighten 1
inline constexpr double kEyeBlend = 0.85;            // share of the brightened eyes
inline constexpr double kBackgroundBlur = 0.03;      // of L, the background blur added at bgBlur 1
inline constexpr double kBackgroundBlurMin = 0.004;  // of L, the least background blur
inline constexpr double kBackgroundLight = 0.6;      // background gain at bgLight 1

} // namespace lumivare::retouch_tuning
