#pragma once
// The most bytes an answer of a peer (the studio backend, Drive, the update site) may bring.
// Time limits alone let a peer that sends fast fill the memory: every HTTP exchange of the cloud
// services watches its answer's size with this.

#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include <memory>

namespace lumivare {

// A JSON answer of the backend, Drive or the update site.
inline constexpr qint64 kMaxJsonAnswerBytes = 16 << 20;
// A frame image downloaded from the backend (held in memory by its store).
inline constexpr qint64 kMaxFrameBytes = 64 << 20;
// An update archive, streamed to its file.
inline constexpr qint64 kMaxUpdateArchiveBytes = 512 << 20;

// Watches one reply from its start: once the length its head declares or the bytes that have
// come pass maxBytes, the reply is aborted (queued, so that no caller is resumed from inside the
// reply's own signal) and passed() tells why it ended.
class AnswerSizeLimit {
public:
    AnswerSizeLimit(QNetworkReply &reply, qint64 maxBytes);
    ~AnswerSizeLimit();
    AnswerSizeLimit(const AnswerSizeLimit &) = delete;
    AnswerSizeLimit &operator=(const AnswerSizeLimit &) = delete;

    bool passed() const { return *passed_; }
    // "the answer is larger than {n} MB" (for the log and the error of the call).
    QString text() const;

private:
    qint64 maxBytes_;
    std::shared_ptr<bool> passed_ = std::make_shared<bool>(false);
    QMetaObject::Connection head_;
    QMetaObject::Connection progress_;
};

} // namespace lumivare
