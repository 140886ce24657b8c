#include "qr/qr_code.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace lumivare {

namespace {

struct FreeCode {
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QrCode QrCode::encode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    // The string form picks the densest mode for each run of the text; a text with a NUL byte
    // (which would end the string early) goes in as bytes.
    std::unique_ptr<QRcode, FreeCode> code(
        bytes.contains('\0')
            ? QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                                QR_ECLEVEL_M)
            : QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code) {
        const int error = errno;
        throw QrCodeError(
            error == ERANGE
                ? QStringLiteral("The text is too long for a QR code")
                : QStringLiteral("Could not make the QR code: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    const int size = code->width;
    std::vector<bool> modules(std::size_t(size) * std::size_t(size));
    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i] = (code->data[i] & 1) != 0; // bit 0 is the module's colour
    return QrCode(size, std::move(modules));
}

bool QrCode::isDark(int row, int column) const
{
    if (row < 0 || column < 0 || row >= size_ || column >= size_)
        return false;
    return modules_[std::size_t(row) * std::size_t(size_) + std::size_t(column)];
}

} // namespace lumivare
