/*
 * Finds the shared model and test files and puts models, copied or built by a script, where a test
 * wants them.
 */
#include "model_files.h"

#include "support/shared_files.h"
#include "support/standin_script.h"

#include <QFile>

namespace lumivare::testing {

QString sharedModelsFolder()
{
    return sharedFolder("models");
}

QString sharedTestDataFile(const QString &name)
{
    return sharedFile("testdata", name);
}

bool copySharedModel(const char *sharedName, const QString &folder, const char *appName)
{
    const QString shared = sharedModelsFolder();
    if (shared.isEmpty())
        return false;
    // QFile::copy does not overwrite, so a file already present under the app's name also gives
    // false.
    return QFile::copy(shared + "/" + sharedName, folder + "/" + appName);
}

QString buildSelfieStandin(const QString &path, bool raw)
{
    QStringList arguments{path};
    if (raw)
        arguments << "--raw";
    return runStandinScript("tests/vision/make_selfie_standin.py", arguments, path);
}

} // namespace lumivare::testing
