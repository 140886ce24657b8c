#pragma once
// The presets exchange file: a UTF-8 JSON text, two-space indented, holding user presets and the
// look files they use as Base64 ("zelkStudioPresets", "presets", "looks").

#include "base/errors.h"
#include "engine/model/adjustments.h"
#include "presets/preset.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace lumivare {

// The file is not an exchange file; the message is an English user text.
class PresetsFileError : public Error {
public:
    using Error::Error;
};

// A look file by its file name (no folder) with its whole content.
using EmbeddedLook = std::pair<QString, QByteArray>;

// The exchange text: "zelkStudioPresets" 1, "presets", and "looks" only when there are any.
QByteArray encodePresetsExchange(const QList<Preset> &presets, const QList<EmbeddedLook> &looks);

// What an exchange file (or a bare JSON array of presets) offers for import: each preset's name
// and adjustments, and the embedded looks.
struct PresetsExchange {
    struct Entry {
        QString name;
        Adjustments adjustments;
    };
    QList<Entry> presets;
    QList<EmbeddedLook> looks;
};

// Throws PresetsFileError for text that is not JSON or has no preset list ("Not a Lumivare
// presets file"), json::TypeError, its message a user text in the app language, for values of
// the wrong type and invalid Base64.
PresetsExchange decodePresetsExchange(const QByteArray &text);

// The last path component of a look path, "/" or "\" separated.
QString lookFileName(const QString &path);

} // namespace lumivare
