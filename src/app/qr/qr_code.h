#pragma once
// A QR code symbol as a square of modules, made by libqrencode.

#include "base/errors.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace lumivare {

// The text does not fit in any QR code version, or the encoder failed.
class QrCodeError : public Error {
public:
    using Error::Error;
};

class QrCode {
public:
    // The text's UTF-8 bytes at error correction level M, in the smallest version that holds
    // them. Throws QrCodeError.
    static QrCode encode(const QString &text);

    // Modules per side (21 for version 1, 4 more per version); the quiet zone is not included.
    int size() const { return size_; }
    // Row 0 is the top, column 0 the left; false outside the symbol.
    bool isDark(int row, int column) const;

private:
    QrCode(int size, std::vector<bool> modules) : size_(size), modules_(std::move(modules)) {}

    int size_ = 0;
    std::vector<bool> modules_; // row after row
};

} // namespace lumivare
