#pragma once
// Models folders for the pool tests, in the states a fresh install can be in: the real face
// detector and inpainter from ../shared/models beside the repository, the segmentation stand-in
// built by tests/vision/make_selfie_standin.py.

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace lumivare::testing {

enum class ModelsState { none, empty, detector, detectorAndEraser, allThree };

const char *modelsStateName(ModelsState state);

class ModelsFolder {
public:
    // Fills a new folder for the state. problem() tells why it could not be made (a shared
    // network that is not there, a stand-in that could not be built).
    explicit ModelsFolder(ModelsState state);

    // None for ModelsState::none.
    std::optional<QString> folder() const;
    const QString &problem() const { return problem_; }

private:
    ModelsState state_;
    QTemporaryDir dir_;
    QString problem_;
};

} // namespace lumivare::testing
