#include "vision/ai_models.h"

#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "vision/vision_log.h"

#include <QDebug>
#include <QFileInfo>

namespace lumivare {

OnnxModels::OnnxModels(QString modelsFolder) : folder_(std::move(modelsFolder)) {}

QString OnnxModels::faceModelPath() const
{
    return folder_ + "/" + kFaceModelFile;
}

const char *OnnxModels::fileOf(Network network)
{
    switch (network) {
    case Network::faceDetector:
        return kFaceModelFile;
    case Network::segmenter:
        return kSegmentationModelFile;
    case Network::inpainter:
        break;
    }
    return kInpaintingModelFile;
}

bool OnnxModels::installed(Network network) const
{
    return QFileInfo(folder_ + "/" + fileOf(network)).isFile();
}

std::string OnnxModels::requireFile(const char *fileName)
{
    const QString path = folder_ + "/" + fileName;
    if (QFileInfo(path).isFile())
        return path.toStdString();
    if (!reportedMissing_.contains(path)) {
        reportedMissing_.insert(path);
        qCWarning(lcModels).noquote() << QStringLiteral("missing model file %1").arg(path);
    }
    throw StateError(kModelsUnavailable);
}

cv::Mat OnnxModels::runSegmenter(const cv::Mat &input)
{
    if (!segmenter_)
        segmenter_ = cv_io::readOnnx(requireFile(kSegmentationModelFile));
    segmenter_->setInput(input);
    // forward() hands back a matrix that the network reuses on the next pass: copy it out so the
    // caller owns its result.
    return segmenter_->forward().clone();
}

cv::FaceDetectorYN &OnnxModels::faceDetector(cv::Size size)
{
    // Created once, with the size of the first image; later images only change the size.
    if (!detector_)
        detector_ = cv_io::readFaceDetector(requireFile(kFaceModelFile), size);
    detector_->setInputSize(size);
    return *detector_;
}

cv::dnn::Net &OnnxModels::inpainter()
{
    if (!inpainter_)
        inpainter_ = cv_io::readOnnx(requireFile(kInpaintingModelFile));
    return *inpainter_;
}

} // namespace lumivare
