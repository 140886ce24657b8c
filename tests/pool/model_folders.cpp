/*
 * Builds temporary models folders for the pool tests by copying shared networks and running a
 * script for the segmenter. The constructor adds one file after another up to the requested state
 * and stops at the first failure, whose text problem() then returns; an empty text means success.
 */
#include "model_folders.h"

#include "support/shared_files.h"
#include "support/standin_script.h"

#include <QFile>

namespace lumivare::testing {

namespace {

// Returns an empty string on success, otherwise the reason. QFile::copy does not overwrite, so the
// target must not exist yet.
QString copyShared(const char *sharedName, const QString &target)
{
    const QString shared = sharedFile("models", sharedName);
    if (shared.isEmpty())
        return QStringLiteral("../shared/models/%1 is not there").arg(sharedName);
    return QFile::copy(shared, target) ? QString() : QStringLiteral("could not copy %1").arg(sharedName);
}

} // namespace

const char *modelsStateName(ModelsState state)
{
    switch (state) {
    case ModelsState::none:
        return "NoFolder";
    case ModelsState::empty:
        return "EmptyFolder";
    case ModelsState::detector:
        return "DetectorOnly";
    case ModelsState::detectorAndEraser:
        return "DetectorAndEraser";
    case ModelsState::allThree:
        break;
    }
    return "AllThree";
}

// The >= comparisons rely on the order in which ModelsState lists its values: each later state
// includes the files of those before it.
ModelsFolder::ModelsFolder(ModelsState state) : state_(state)
{
    const QString folder = dir_.path();
    if (state >= ModelsState::detector)
        problem_ = copyShared("face_detection_yunet_2022mar.onnx", folder + "/yunet.onnx");
    if (problem_.isEmpty() && state >= ModelsState::detectorAndEraser)
        problem_ = copyShared("migan_512_opencv46.onnx", folder + "/migan_512.onnx");
    if (problem_.isEmpty() && state == ModelsState::allThree) {
        const QString segmenter = folder + "/selfie_multiclass.onnx";
        problem_ = runStandinScript("tests/vision/make_selfie_standin.py", {segmenter}, segmenter);
    }
}

// The temporary directory exists even for ModelsState::none but is not handed out. A returned path
// is good only while this object lives, as QTemporaryDir deletes its folder on destruction.
std::optional<QString> ModelsFolder::folder() const
{
    if (state_ == ModelsState::none)
        return std::nullopt;
    return dir_.path();
}

} // namespace lumivare::testing
