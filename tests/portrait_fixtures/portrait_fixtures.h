#pragma once
// Hand-made analyses, faces and synthetic images for the portrait retouch tests.

#include "vision/face.h"
#include "vision/photo_analysis.h"
#include "vision/segment.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace lumivare::testing {

// Class planes with the same probability in every cell (classes not named are 0).
PhotoAnalysis uniformAnalysis(const std::map<Segment, float> &levels, std::vector<Face> faces = {});

// The left half of every plane is class `left`, the right half class `right`.
PhotoAnalysis splitAnalysis(Segment left, Segment right, std::vector<Face> faces = {});

// A face box with its landmarks at the usual places: eyes at 40 % of the box height (30 % and
// 70 % across), nose tip at the centre 60 % down, mouth corners at 35 % and 65 % across, 80 % down.
Face faceIn(double x, double y, double w, double h);

// An 8-bit BGR image of one colour.
cv::Mat uniformImage(int width, int height, const cv::Vec3b &bgr);

bool samePixels(const cv::Mat &a, const cv::Mat &b);

// A small portrait for output checks (8-bit BGR, kSceneSide square): sky and a cloud at the top,
// dark hair with grey strands, a face with red pupils, eye whites, dark spots and light teeth,
// shoulders with an ink mark, striped clothes with dark specks at the bottom.
inline constexpr int kSceneSide = 128;
cv::Mat portraitScene();
// The face of portraitScene and its classes: background above and beside the person, hair over
// the face, face skin in the face, body skin below it, clothes at the bottom.
Face portraitSceneFace();
PhotoAnalysis portraitSceneAnalysis();

// FNV-1a over the pixels of the image in its 8-bit form: float images are rounded (work images
// as they are, masks after `scale`), so that a change of the last bit of a float does not count.
std::uint64_t pixelHash(const cv::Mat &image, double scale = 1);

} // namespace lumivare::testing
