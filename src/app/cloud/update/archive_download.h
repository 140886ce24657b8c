#pragma once

#include "base/clock.h"
#include "base/errors.h"
#include "cloud/answer_limit.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

class QNetworkAccessManager;

namespace lumivare {

// An HTTP error answer to a download; the text is "HTTP " and the status.
class HttpStatusError : public NetworkError {
public:
    HttpStatusError(int status, const QUrl &url)
        : NetworkError(QStringLiteral("HTTP %1 (%2)").arg(status).arg(url.toDisplayString())), status_(status)
    {
    }
    int status() const { return status_; }

private:
    int status_;
};

struct DownloadLimits {
    Milliseconds untilHead;                   // from sending until the answer's head
    Milliseconds betweenPieces;               // the longest gap without a piece of the body
    qint64 maxBytes = kMaxUpdateArchiveBytes; // the most bytes the file may take
};

// Streams the body of a GET into the file (created or truncated), piece by piece, so no whole
// archive is held in memory. progress is called after every piece with the bytes received and
// the expected length (0 when the answer gives none). The file is closed on every path. Throws
// HttpStatusError for a status other than 200, NetworkError for a time-out, a broken connection
// or an answer that declares or brings more than maxBytes, FileSystemError when the file cannot
// be written.
QCoro::Task<> downloadToFile(QNetworkAccessManager &network, Clock &clock, QUrl url, QString path,
                             DownloadLimits limits, std::function<void(qint64, qint64)> progress);

} // namespace lumivare
