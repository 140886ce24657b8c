/*
 * Checks a downloaded file by its SHA-256 and by an Ed25519 signature, and decodes the public key
 * from its text form. The digest is computed over pieces of 1 MiB, whereas the signature check
 * loads the entire file, so its memory use grows with the archive. An unreadable file throws,
 * while a key or signature that does not fit is a plain false.
 */
#include "cloud/installer/archive_check.h"

#include "base/errors.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace lumivare {

namespace {

constexpr qsizetype kEd25519KeySize = 32;
constexpr qsizetype kEd25519SignatureSize = 64;

struct FreeKey {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct FreeContext {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll() gives back what it got even when a read failed midway; without this test a cut-off
    // file would look like one with a bad signature.
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    return bytes;
}

bool verifyEd25519(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

} // namespace

QString sha256OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            throw FileSystemError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
        if (got == 0)
            break;
        // Only the bytes just read are hashed, as the last piece can be shorter: 1.5 MiB comes as
        // 1048576 and then 524288 bytes, with old data left behind them in the buffer.
        hash.addData(QByteArrayView(piece.constData(), got));
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool hasValidSignature(const QString &path, const QByteArray &signature, const QByteArray &publicKey)
{
    // Tested before the file is opened, so a wrong length gives false even when the file cannot be
    // read.
    if (publicKey.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize)
        return false;
    // Ed25519 signs the whole message in one pass: OpenSSL has no streaming form for it.
    const QByteArray message = readAll(path);
    // The check is a function of its own so that its OpenSSL objects are freed before the thread's
    // state is released.
    const bool valid = verifyEd25519(message, signature, publicKey);
    // The check runs on pool threads that live on; OpenSSL's per-thread state goes with the check.
    OPENSSL_thread_stop();
    return valid;
}

namespace {

bool verifyEd25519(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    std::unique_ptr<EVP_PKEY, FreeKey> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()),
        size_t(publicKey.size())));
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, FreeContext> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so the digest argument has to be null.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // OpenSSL gives 1 for a valid signature, and 0 or a negative number otherwise; comparing with
    // 1 keeps an error from counting as true.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size())) == 1;
}

} // namespace

QByteArray publicKeyFromBase64(const QByteArray &text)
{
    // Strict decoding rejects whitespace, so a trailing newline is trimmed first.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kEd25519KeySize)
        return {};
    return decoded.decoded;
}

} // namespace lumivare
