// Where a photo's pixels come from and where its derived files live: the hidden folder
// ".zelkstudio" beside the photo.
#include "engine/render/editor_engine.h"

#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "engine/pixels/image_checks.h"
#include "l10n/tr.h"

#include <QDir>
#include <QFileInfo>

namespace lumivare {

namespace {

// The bits of the imread flags that ask for a reduced decode (a half, a quarter, an eighth).
constexpr int kReducedFlags =
    cv::IMREAD_REDUCED_GRAYSCALE_2 | cv::IMREAD_REDUCED_GRAYSCALE_4 | cv::IMREAD_REDUCED_GRAYSCALE_8;

// {folder}/.zelkstudio/{kind}/{file name}{extension}; the folder is the path up to its last '/'.
QString derivedPath(const QString &path, QLatin1String kind, QLatin1String extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QLatin1String(".zelkstudio/") + kind + QLatin1Char('/') + path.mid(slash + 1) +
           extension;
}

} // namespace

QString EditorEngine::basePathFor(const QString &path)
{
    return derivedPath(path, QLatin1String("base"), QLatin1String(".png"));
}

QString EditorEngine::liquifyPathFor(const QString &path)
{
    return derivedPath(path, QLatin1String("liquify"), QLatin1String(".bin"));
}

QString EditorEngine::sourceFor(const QString &path)
{
    const QString base = basePathFor(path);
    return QFileInfo(base).isFile() ? base : path;
}

void EditorEngine::refuseTooLarge(const QString &path)
{
    if (const std::optional<cv::Size> size = image_checks::tooLarge(sourceFor(path).toStdString()))
        throw Error(l10n::tr(QStringLiteral("The image is too large ({w} x {h})"),
                             {{QStringLiteral("w"), QString::number(size->width)},
                              {QStringLiteral("h"), QString::number(size->height)}}));
}

cv::Mat EditorEngine::read(const QString &path, int flags)
{
    refuseTooLarge(path);
    const std::string source = sourceFor(path).toStdString();
    cv::Mat image = cv_io::readImage(source, flags);
    // A photo narrower than the reduction (one pixel wide) has no reduced decode.
    if (image.empty() && (flags & kReducedFlags) != 0)
        image = cv_io::readImage(source, flags & ~kReducedFlags);
    if (image.empty())
        throw Error(l10n::tr(QStringLiteral("Unsupported or unreadable image")));
    return image;
}

void EditorEngine::requireWhole(const QString &path)
{
    if (image_checks::isIncompleteJpeg(sourceFor(path).toStdString()))
        throw Error(l10n::tr(QStringLiteral("The file is damaged or incomplete: {name}"),
                             {{QStringLiteral("name"), QFileInfo(path).fileName()}}));
}

void EditorEngine::createSidecarDir(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).path();
    if (QDir(folder).exists())
        return;
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Could not create the folder for the edit files"));
}

} // namespace lumivare
