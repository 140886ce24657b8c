#pragma once

#include <QByteArray>
#include <QString>

namespace lumivare {

// SHA-256 of a file, read in pieces, as lowercase hexadecimal. Throws FileSystemError.
QString sha256OfFile(const QString &path);

// Whether the signature is a valid Ed25519 signature of the file's bytes by the public key
// (the raw 32-byte key). A key or signature of the wrong length is false. Throws
// FileSystemError when the file cannot be read.
bool hasValidSignature(const QString &path, const QByteArray &signature, const QByteArray &publicKey);

// The raw 32-byte public key from its base64 text; empty when the text is not one.
QByteArray publicKeyFromBase64(const QByteArray &text);

} // namespace lumivare
