#pragma once

#include <QByteArray>
#include <QString>

namespace lumivare {

// The upload key of a photo's edited copy: "e:" + the photo's file name + "|" + the 32-bit
// FNV-1a hash of the canonical adjustments text (UTF-8), in lower-case hexadecimal without
// leading zeros. Keys outlive the program run, so neither part may change form.
QString editedKey(const QString &photoPath, const QByteArray &adjustmentsJsonText);

} // namespace lumivare
