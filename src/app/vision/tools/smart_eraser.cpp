// Erasing: the square around the strokes goes through the inpainting network at 512 x 512 and
// is blended back with a soft edge around the painted mask.
#include "vision/tools/smart_eraser.h"

#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "engine/render/editor_engine.h"
#include "vision/ai_models.h"
#include "vision/tools/inpainter_pass.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// The painted mask, softened with a blur that grows with the square, as three float channels
// 0..1.
cv::Mat softEdge(const cv::Mat &maskCrop)
{
    const int side = maskCrop.cols;
    // The blur grows with the square: a side of 512 gives sigma 2 and a kernel of 2 x 6 + 1 = 13.
    // The kernel reaches three sigmas each way and is always odd, as GaussianBlur requires.
    const double sigma = std::max(1.0, side / 256.0);
    const int kernel = 2 * int(std::ceil(3 * sigma)) + 1;
    cv::Mat mask, soft;
    maskCrop.convertTo(mask, CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(mask, soft, cv::Size(kernel, kernel), sigma);
    cv::Mat soft3;
    cv::merge(std::vector<cv::Mat>{soft, soft, soft}, soft3);
    return soft3;
}

} // namespace

cv::Mat SmartEraser::erase(const cv::Mat &image, const EraseStrokes &strokes, AiModels &models)
{
    CV_Assert(!image.empty() && image.type() == CV_8UC3);
    const std::optional<cv::Rect> square = cropFor(strokes, image.size());
    // Leaves before models.inpainter() is called, so an empty stroke list works without the
    // network.
    if (!square)
        return image.clone();

    const cv::Mat mask = strokeMask(strokes, image.size());
    // Both crops are views that share pixels with their source, so nothing may write to them.
    const cv::Mat crop = image(*square);
    const cv::Mat maskCrop = mask(*square);

    cv::Mat small, smallHole;
    const cv::Size netSize(kInpainterSide, kInpainterSide);
    cv::resize(crop, small, netSize, 0, 0, cv::INTER_AREA);
    // Nearest keeps the mask at 0 and 255, with no grey values in between.
    cv::resize(maskCrop, smallHole, netSize, 0, 0, cv::INTER_NEAREST);
    const cv::Mat filledSmall = runInpainterPass(models.inpainter(), small, smallHole);
    cv::Mat filled;
    cv::resize(filledSmall, filled, crop.size(), 0, 0, cv::INTER_CUBIC);

    cv::Mat original, fill;
    crop.convertTo(original, CV_32F);
    filled.convertTo(fill, CV_32F);
    // Where the soft mask is 0 the original pixel stays, so the loss from resizing to 512 and back
    // shows only under and near the strokes.
    const cv::Mat blended = original + (fill - original).mul(softEdge(maskCrop));

    cv::Mat result = image.clone();
    // A view into the result; size and type match, so convertTo fills the square in place.
    cv::Mat target = result(*square);
    blended.convertTo(target, CV_8U);
    return result;
}

QString SmartEraser::eraseIntoBase(const QString &path, const EraseStrokes &strokes, AiModels &models)
{
    const cv::Mat image = EditorEngine::read(path, cv::IMREAD_COLOR);
    // Erasing comes before the folder is created, so a failing network leaves neither a new folder
    // nor a changed base image.
    const cv::Mat erased = erase(image, strokes, models);
    const QString base = EditorEngine::basePathFor(path);
    EditorEngine::createSidecarDir(base);
    // PNG is lossless at any level; level 1 trades a larger file for quicker writing.
    if (!cv_io::writeImage(base.toStdString(), erased, {cv::IMWRITE_PNG_COMPRESSION, 1}))
        throw FileSystemError(QString::fromLatin1(kEraseSaveFailed));
    return base;
}

} // namespace lumivare
