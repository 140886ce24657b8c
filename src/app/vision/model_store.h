#pragma once
// Installing the vision networks into the "models" folder of the application-support folder,
// once per start and before the engine workers start.

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class ModelStore {
public:
    // The three model files, in installation order.
    static QStringList fileNames();

    // The app's own "assets/models" folder: beside the installed program, else the source tree
    // of a development build; empty when neither exists.
    static QString defaultAssetsFolder();
    // "models" inside the application-support folder.
    static QString defaultModelsFolder();

    // Copies each model file that the assets hold into the models folder (created with its
    // parents), unless a file of that name and the same length is there already; files the
    // assets lack are left as they are. Then logs, in one line, the features that are off and
    // the model files they lack. Answers the models folder, or nothing when the folder cannot
    // be made or a copy fails (files copied before the failure stay).
    static std::optional<QString> install(const QString &assetsFolder, const QString &modelsFolder);

    // install() on a background thread, from the app's assets into the application-support
    // folder.
    static QCoro::Task<std::optional<QString>> prepare();
    static QCoro::Task<std::optional<QString>> prepare(QString assetsFolder, QString modelsFolder);

    // The model files that the folder lacks, in installation order.
    static QStringList missingFiles(const QString &modelsFolder);

private:
    static std::optional<QString> copyAssets(const QString &assetsFolder, const QString &modelsFolder);
};

} // namespace lumivare
