#pragma once
// One pass of the converted MI-GAN network on a 512 x 512 square, with the blend its published
// pipeline did inside that square.

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

namespace lumivare {

inline constexpr int kInpainterSide = 512;

// image: 8-bit BGR 512 x 512; hole: 8-bit single-channel 512 x 512, non-zero where the content
// is to be replaced. Answers a new 8-bit BGR 512 x 512 image: the network's fill blended into the
// image with the hole dilated 3 x 3 and blurred 5 x 5. Throws Error when the network's output
// does not have the shape [1, 3, 512, 512].
cv::Mat runInpainterPass(cv::dnn::Net &net, const cv::Mat &image, const cv::Mat &hole);

} // namespace lumivare
