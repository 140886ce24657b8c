#pragma once
// Model files for the vision tests: the real networks from ../shared/models beside the
// repository, when that folder exists, and the segmentation stand-in built here.

#include <QString>

namespace lumivare::testing {

// The file names in ../shared/models.
inline constexpr const char *kSharedFaceModel = "face_detection_yunet_2022mar.onnx";
inline constexpr const char *kSharedInpaintingModel = "migan_512_opencv46.onnx";

// ../shared/models and ../shared/testdata beside the repository ($LUMIVARE_SOURCE_DIR); empty
// when absent.
QString sharedModelsFolder();
QString sharedTestDataFile(const QString &name);

// Copies a file of ../shared/models into the folder under the app's name; false when the shared
// file is not there or the copy fails.
bool copySharedModel(const char *sharedName, const QString &folder, const char *appName);

// Writes the segmentation stand-in (tests/vision/make_selfie_standin.py) to the path; answers the
// script's complaint, or an empty text on success. `raw` leaves out the network's own softmax.
QString buildSelfieStandin(const QString &path, bool raw = false);

} // namespace lumivare::testing
