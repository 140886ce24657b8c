/*
 * Copies the bundled network files into the models folder and logs which features stay off.
 * prepare() finds the two folders and runs install() on a pool thread; install() lets copyAssets()
 * do the file work and then logs from what is really in the folder. Success means that the folder
 * is usable, not that every model is there, so missing assets alone do not make it fail.
 */
#include "vision/model_store.h"

#include "base/paths.h"
#include "vision/ai_models.h"
#include "vision/vision_log.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace lumivare {

namespace {

// The last return serves every other name, so a new entry in fileNames() needs its own case here
// or it is logged as the eraser.
QString featureOf(const QString &fileName)
{
    if (fileName == QLatin1String(kFaceModelFile))
        return QStringLiteral("face detection (face retouch, ID photos, automatic framing, closed eyes)");
    if (fileName == QLatin1String(kSegmentationModelFile))
        return QStringLiteral("person segmentation (skin, hair, clothing and background retouch, ID photo "
                              "backgrounds)");
    return QStringLiteral("the object eraser");
}

// One line for the whole start: the features that are off and the files they lack.
void logFeaturesOff(const std::optional<QString> &modelsFolder)
{
    // Looks at the models folder, not the assets, so a file installed at an earlier start counts
    // as present. Without a folder, every model counts as missing.
    const QStringList missing = modelsFolder ? ModelStore::missingFiles(*modelsFolder) : ModelStore::fileNames();
    if (missing.isEmpty())
        return;
    QStringList features, files;
    for (const QString &name : missing) {
        features << featureOf(name);
        files << (modelsFolder ? *modelsFolder + "/" + name : name);
    }
    const QString why =
        modelsFolder ? QStringLiteral("missing %1").arg(files.join(", ")) : QStringLiteral("no models folder");
    qCWarning(lcModels).noquote() << QStringLiteral("vision features off: %1; %2").arg(features.join("; "), why);
}

// Writes the asset through a temporary file that replaces the target only once it is complete
// and flushed to disk, so a failed copy never leaves a truncated model behind.
bool copyModel(const QString &assetPath, const QString &targetPath)
{
    QFile asset(assetPath);
    if (!asset.open(QIODevice::ReadOnly)) {
        qCWarning(lcModels).noquote() << QStringLiteral("cannot read %1: %2").arg(assetPath, asset.errorString());
        return false;
    }
    // Unbuffered: a buffered last piece would be written only by commit, which does not report it.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcModels).noquote() << QStringLiteral("cannot write %1: %2").arg(targetPath, target.errorString());
        return false;
    }
    while (!asset.atEnd()) {
        // Pieces of 1 MiB keep a large model from being held in memory whole.
        const QByteArray chunk = asset.read(1 << 20);
        // An empty piece without an error is not a failure; the loop goes on until atEnd() says
        // so.
        if (chunk.isEmpty() && asset.error() != QFileDevice::NoError)
            break;
        if (target.write(chunk) != chunk.size()) {
            target.cancelWriting(); // a short write sets no error: commit would keep a cut model
            break;
        }
    }
    // The order matters: after a read error commit() is not reached, and the QSaveFile discards
    // its temporary file when it is destroyed. After cancelWriting(), commit() returns false, so a
    // short write ends here too.
    if (asset.error() != QFileDevice::NoError || !target.commit()) {
        qCWarning(lcModels).noquote() << QStringLiteral("cannot copy %1 to %2: %3")
                                             .arg(assetPath, targetPath,
                                                  asset.error() != QFileDevice::NoError ? asset.errorString()
                                                                                        : target.errorString());
        return false;
    }
    return true;
}

} // namespace

QStringList ModelStore::fileNames()
{
    return {kFaceModelFile, kSegmentationModelFile, kInpaintingModelFile};
}

QString ModelStore::defaultAssetsFolder()
{
    QStringList candidates;
    // applicationDirPath() needs an application object, so without one this candidate is left out.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + "/assets/models";
#ifdef LUMIVARE_ASSETS_DIR
    candidates << QStringLiteral(LUMIVARE_ASSETS_DIR) + "/models";
#endif
    for (const QString &folder : candidates) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    return {};
}

QString ModelStore::defaultModelsFolder()
{
    return paths::appSupport() + "/models";
}

QStringList ModelStore::missingFiles(const QString &modelsFolder)
{
    QStringList missing;
    for (const QString &name : fileNames()) {
        // isFile() also turns down a folder that happens to bear a model's name.
        if (!QFileInfo(modelsFolder + "/" + name).isFile())
            missing << name;
    }
    return missing;
}

std::optional<QString> ModelStore::install(const QString &assetsFolder, const QString &modelsFolder)
{
    // The copying must finish before the log is written, since the log checks the files it
    // produced.
    const std::optional<QString> installed = copyAssets(assetsFolder, modelsFolder);
    logFeaturesOff(installed);
    return installed;
}

std::optional<QString> ModelStore::copyAssets(const QString &assetsFolder, const QString &modelsFolder)
{
    if (modelsFolder.isEmpty() || !QDir().mkpath(modelsFolder)) {
        qCWarning(lcModels).noquote() << QStringLiteral("cannot create the models folder %1").arg(modelsFolder);
        return std::nullopt;
    }
    for (const QString &name : fileNames()) {
        // With an empty folder the path below would become "/" plus the name, at the root of the
        // file system. The models folder is still answered, so files already in it stay usable.
        if (assetsFolder.isEmpty())
            break;
        const QFileInfo asset(assetsFolder + "/" + name);
        if (!asset.isFile())
            continue;
        const QFileInfo installed(modelsFolder + "/" + name);
        // Equal length is taken as already installed, without reading the contents; a file of
        // another length is replaced.
        if (installed.isFile() && installed.size() == asset.size())
            continue;
        if (!copyModel(asset.filePath(), installed.filePath()))
            return std::nullopt;
    }
    return modelsFolder;
}

QCoro::Task<std::optional<QString>> ModelStore::prepare()
{
    // Both folders are temporaries that end with this call, which is why the overload takes its
    // strings by value.
    return prepare(defaultAssetsFolder(), defaultModelsFolder());
}

QCoro::Task<std::optional<QString>> ModelStore::prepare(QString assetsFolder, QString modelsFolder)
{
    // A named future: g++ 12 mishandles temporaries inside a co_await expression.
    const QFuture<std::optional<QString>> copying =
        QtConcurrent::run([assetsFolder, modelsFolder] { return install(assetsFolder, modelsFolder); });
    // The caller's thread is free while the copy runs; the coroutine resumes with the folder or
    // nothing.
    co_return co_await copying;
}

} // namespace lumivare
