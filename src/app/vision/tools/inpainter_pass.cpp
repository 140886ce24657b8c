// The converted network takes one input "input" [1, 4, 512, 512]: the known-pixel mask minus 0.5,
// then the RGB image scaled to -1..1 with the hole zeroed. Its output "output" [1, 3, 512, 512]
// holds RGB in -1..1.
#include "vision/tools/inpainter_pass.h"

#include "base/errors.h"

#include <opencv2/imgproc.hpp>

#include <vector>

namespace lumivare {

namespace {

constexpr int kPlaneArea = kInpainterSide * kInpainterSide;

// A 512 x 512 float header over channel c of an N x C x 512 x 512 blob.
cv::Mat blobPlane(cv::Mat &blob, int c)
{
    return cv::Mat(kInpainterSide, kInpainterSide, CV_32F, blob.ptr<float>() + size_t(c) * kPlaneArea);
}

cv::Mat networkInput(const cv::Mat &image, const cv::Mat &hole)
{
    cv::Mat known; // 1 where the pixel is kept, 0 in the hole
    cv::Mat holeBinary = hole > 0;
    holeBinary.convertTo(known, CV_32F, -1.0 / 255.0, 1.0);

    cv::Mat rgb, scaled;
    cv::cvtColor(image, rgb, cv::COLOR_BGR2RGB);
    rgb.convertTo(scaled, CV_32F, 1.0 / 127.5, -1.0);
    std::vector<cv::Mat> channels;
    cv::split(scaled, channels);

    cv::Mat blob(std::vector<int>{1, 4, kInpainterSide, kInpainterSide}, CV_32F);
    cv::Mat maskPlane = blobPlane(blob, 0);
    cv::subtract(known, cv::Scalar(0.5), maskPlane);
    for (int c = 0; c < 3; ++c) {
        cv::Mat plane = blobPlane(blob, c + 1);
        cv::multiply(channels[c], known, plane);
    }
    return blob;
}

// The network's RGB -1..1 planes as one float BGR image of 0..255 values.
cv::Mat networkImage(cv::Mat &output)
{
    if (output.type() != CV_32F || output.dims != 4 || output.size[0] != 1 || output.size[1] != 3 ||
        output.size[2] != kInpainterSide || output.size[3] != kInpainterSide || !output.isContinuous())
        throw Error(QStringLiteral("The inpainting model gave an unexpected output"));
    std::vector<cv::Mat> bgr(3);
    for (int c = 0; c < 3; ++c)
        blobPlane(output, 2 - c).convertTo(bgr[c], CV_32F, 127.5, 127.5);
    cv::Mat merged;
    cv::merge(bgr, merged);
    return merged;
}

} // namespace

cv::Mat runInpainterPass(cv::dnn::Net &net, const cv::Mat &image, const cv::Mat &hole)
{
    CV_Assert(image.type() == CV_8UC3 && image.rows == kInpainterSide && image.cols == kInpainterSide);
    CV_Assert(hole.type() == CV_8UC1 && hole.size() == image.size());

    cv::Mat input = networkInput(image, hole);
    net.setInput(input, "input");
    // The network reuses its output matrix on the next pass: keep a copy of our own.
    cv::Mat output = net.forward("output").clone();
    cv::Mat filled = networkImage(output);

    cv::Mat grown, soft, weight;
    cv::dilate(hole > 0, grown, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
    cv::GaussianBlur(grown, soft, cv::Size(5, 5), 1.0);
    soft.convertTo(weight, CV_32F, 1.0 / 255.0);
    cv::Mat weight3;
    cv::merge(std::vector<cv::Mat>{weight, weight, weight}, weight3);

    cv::Mat original, blended, result;
    image.convertTo(original, CV_32F);
    blended = original + (filled - original).mul(weight3);
    blended.convertTo(result, CV_8U);
    return result;
}

} // namespace lumivare
