#include "base/atomic_write.h"

#include <QSaveFile>

namespace lumivare {

namespace {

QString reasonOf(const QSaveFile &file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

} // namespace

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reasonOf(file);
    // A short write carries no error of its own; writing the rest again brings out the reason
    // (a full disk, a file-size limit).
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            const QString reason = reasonOf(file);
            file.cancelWriting();
            return reason;
        }
        written += step;
    }
    if (!file.commit())
        return reasonOf(file);
    return std::nullopt;
}

} // namespace lumivare
