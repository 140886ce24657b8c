#pragma once
// Photos, traces and an analysis for the preview and export tests.

#include "vision/photo_analysis.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <opencv2/core.hpp>

namespace lumivare::testing {

class RenderFolder {
public:
    // A smooth colourful photo of the size written as JPEG, with grain of the amplitude.
    QString photo(const QString &name, int width, int height, int grain = 0) const;
    QString path(const QString &name) const { return folder_.filePath(name); }
    // The lines of a text file, without their line breaks.
    QStringList lines(const QString &name) const;

private:
    QTemporaryDir folder_;
};

// A portrait analysis: one face in the middle, person classes everywhere but the borders.
PhotoAnalysis portraitAnalysis();

// The size of an image file or of JPEG bytes.
cv::Size fileSize(const QString &path);
cv::Size jpegSize(const QByteArray &bytes);

} // namespace lumivare::testing
