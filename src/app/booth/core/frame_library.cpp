#include "booth/core/frame_library.h"

#include "base/atomic_write.h"
#include "base/errors.h"
#include "base/off_thread.h"
#include "base/paths.h"
#include "l10n/tr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivare {

namespace {

QString copyOut(const QString &assetName, const QString &target)
{
    // The asset is read every time: its length decides whether the copy is current.
    QFile asset(QStringLiteral(":/") + assetName);
    if (!asset.open(QIODevice::ReadOnly))
        throw FileSystemError(l10n::tr(QStringLiteral("The frame image {name} is missing from this build"),
                                       {{QStringLiteral("name"), assetName}}));
    const QByteArray bytes = asset.readAll();
    const QFileInfo existing(target);
    if (existing.isFile() && existing.size() == bytes.size())
        return target;

    const QString folder = existing.absolutePath();
    if (!QDir().mkpath(folder))
        throw FileSystemError(
            l10n::tr(QStringLiteral("Could not create the folder {path}"), {{QStringLiteral("path"), folder}}));
    // Written under a name of its own and moved into place complete, so that two copies made at
    // the same time never hand out a file that the other one is still writing.
    if (const std::optional<QString> failure = writeFileAtomically(target, bytes))
        throw FileSystemError(l10n::tr(QStringLiteral("Could not write {path}: {error}"),
                                       {{QStringLiteral("path"), target}, {QStringLiteral("error"), *failure}}));
    return target;
}

} // namespace

FrameLibrary::FrameLibrary(QString folder) : folder_(std::move(folder)) {}

QString FrameLibrary::defaultFolder()
{
    return paths::appSupport() + QStringLiteral("/frames/builtin");
}

QCoro::Task<QString> FrameLibrary::stripFramePath(BoothFrameStyle style, StripLayout layout) const
{
    const QString fileName =
        style.id + QLatin1Char('-') + stripLayoutName(frameLayoutOf(layout)) + QStringLiteral(".png");
    auto task = materialize(style.stripAsset(layout), fileName);
    QString path = co_await task;
    co_return path;
}

QCoro::Task<QString> FrameLibrary::photoFramePath(BoothFrameStyle style) const
{
    auto task = materialize(style.photoAsset(), style.id + QStringLiteral("-photo.png"));
    QString path = co_await task;
    co_return path;
}

QCoro::Task<QString> FrameLibrary::materialize(QString assetName, QString fileName) const
{
    const QString target = QDir(folder_).filePath(fileName);
    auto work = runOffThread([assetName, target]() { return copyOut(assetName, target); });
    QString path = co_await work;
    co_return path;
}

} // namespace lumivare
