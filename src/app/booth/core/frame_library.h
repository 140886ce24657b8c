#pragma once
// Files of the built-in frame images. The composer and the export overlay read frames from files,
// so an image is copied out of the program's resources into the "builtin" frames folder when
// first asked for, and again when the copy there has another length (an older build's image).

#include "booth/core/frame_styles.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace lumivare {

class FrameLibrary {
public:
    // Copies go into the folder (created when needed).
    explicit FrameLibrary(QString folder = defaultFolder());

    // frames/builtin in the application-support folder.
    static QString defaultFolder();
    const QString &folder() const { return folder_; }

    // <id>-<layout>.png (the two-strip sheet gets its strip's image and name).
    QCoro::Task<QString> stripFramePath(BoothFrameStyle style, StripLayout layout) const;
    // <id>-photo.png.
    QCoro::Task<QString> photoFramePath(BoothFrameStyle style) const;

    // The path of the asset's copy named fileName. A missing asset or a failed write throws
    // FileSystemError; the file at the path is never half-written.
    QCoro::Task<QString> materialize(QString assetName, QString fileName) const;

private:
    QString folder_;
};

} // namespace lumivare
