#pragma once
// The inpainting network for the eraser tests: the real converted network from ../shared/models
// beside the repository when it is there, else a stand-in of the same shapes built here.

#include "support/shared_files.h"

#include <QString>

namespace lumivare::testing {

// Copies the real network into the models folder as "migan_512.onnx"; false when it is not there.
bool copyRealInpainter(const QString &modelsFolder);

// Writes the stand-in (make_migan_standin.py) into the models folder as "migan_512.onnx": known
// pixels pass through, every hole pixel gets the mean colour of the known ones. Answers the
// script's complaint, or an empty text on success. `small` makes its output 256 x 256, the
// wrong shape.
QString buildInpainterStandin(const QString &modelsFolder, bool small = false);

} // namespace lumivare::testing
