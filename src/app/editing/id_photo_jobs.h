#pragma once
// What the ID-photo tool asks of the rest of the application: the ID-photo job and the save
// dialog. The application wires them to its engine and its file picker; tests answer them.

#include "library/photo.h"
#include "platform/file_picker.h"
#include "vision/tools/id_photo_spec.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace lumivare {

struct IdPhotoJobs {
    // Renders the photo with its edits as an ID photo (count 1) or a sheet of `count` copies,
    // writes the JPEG at outputPath and completes with the path of the written file. The pixel
    // work runs off the UI thread; failures are thrown.
    std::function<QCoro::Task<QString>(PhotoPtr photo, IdPhotoSpec spec, quint32 background, QString outputPath,
                                       int count, double angle)>
        render;
    // Asks where to save: the chosen path, or none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QString suggestedName, std::vector<FileTypeGroup> groups)>
        pickSaveLocation;
};

} // namespace lumivare
