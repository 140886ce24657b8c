#pragma once
// The vision networks of one engine worker. Each worker owns one AiModels; nothing in it is shared
// between threads. The interface stops at the networks' raw outputs, so the arithmetic around
// them (PhotoAnalysis, ShotQuality, the eraser) is the same for the real files and for fakes.

#include <QSet>
#include <QString>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/objdetect.hpp>

#include <optional>

namespace lumivare {

// The text of the failure of a job that needs a network whose file is not installed.
inline constexpr const char *kModelsUnavailable = "AI models are not available";

// The file names inside the models folder.
inline constexpr const char *kFaceModelFile = "yunet.onnx";
inline constexpr const char *kSegmentationModelFile = "selfie_multiclass.onnx";
inline constexpr const char *kInpaintingModelFile = "migan_512.onnx";

// The networks a worker may have; each serves its own features.
enum class Network { faceDetector, segmenter, inpainter };

class AiModels {
public:
    virtual ~AiModels() = default;

    // Whether the network is there to be used; the features that need one that is not are
    // skipped or refused, the others go on.
    virtual bool installed(Network) const { return true; }

    // The segmentation network's output for one input blob (NHWC [1, 256, 256, 3], RGB floats
    // 0..1): [1, 256, 256, 6] class values. The result is the caller's.
    virtual cv::Mat runSegmenter(const cv::Mat &input) = 0;

    // The worker's face detector, created on the first call and set to the given input size
    // (width, height of the image about to be searched) on every call.
    virtual cv::FaceDetectorYN &faceDetector(cv::Size size) = 0;

    // The inpainting network (512 x 512).
    virtual cv::dnn::Net &inpainter() = 0;
};

// The real networks, read from the ONNX files of a models folder, each on first need: a missing
// inpainter or segmenter never stops face detection. A network is installed while its file is in
// the folder. A missing file fails the call that needs it with a StateError "AI models are not
// available" and logs the file's path (once per file); a file that OpenCV cannot read fails with
// OpenCV's own error, and the next call tries again.
class OnnxModels final : public AiModels {
public:
    explicit OnnxModels(QString modelsFolder);

    const QString &modelsFolder() const { return folder_; }
    // The full path of "yunet.onnx".
    QString faceModelPath() const;
    // The file name of the network in the models folder.
    static const char *fileOf(Network network);

    bool installed(Network network) const override;

    cv::Mat runSegmenter(const cv::Mat &input) override;
    cv::FaceDetectorYN &faceDetector(cv::Size size) override;
    cv::dnn::Net &inpainter() override;

private:
    // The file's path, or a StateError when it is not there.
    std::string requireFile(const char *fileName);

    QString folder_;
    std::optional<cv::dnn::Net> segmenter_;
    std::optional<cv::dnn::Net> inpainter_;
    cv::Ptr<cv::FaceDetectorYN> detector_;
    QSet<QString> reportedMissing_;
};

} // namespace lumivare
