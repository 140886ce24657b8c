#include "inpainting_models.h"

#include "support/standin_script.h"
#include "vision/ai_models.h"

#include <QFile>

namespace lumivare::testing {

bool copyRealInpainter(const QString &modelsFolder)
{
    const QString shared = sharedFile("models", "migan_512_opencv46.onnx");
    return !shared.isEmpty() && QFile::copy(shared, modelsFolder + "/" + kInpaintingModelFile);
}

QString buildInpainterStandin(const QString &modelsFolder, bool small)
{
    const QString output = modelsFolder + "/" + kInpaintingModelFile;
    QStringList arguments{output};
    if (small)
        arguments << "--small";
    return runStandinScript("tests/eraser/make_migan_standin.py", arguments, output);
}

} // namespace lumivare::testing
