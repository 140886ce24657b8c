#pragma once
// Decodes of preview jobs begun as soon as the jobs are sent, on lanes of their own. A worker
// renders its jobs one after another, but a thumbnail cache keeps several in flight, and the
// decode of a camera JPEG (its entropy decoding, which no thread count shortens) is most of a
// thumbnail: with lanes the queued jobs decode side by side while the worker renders. Each lane
// is one thread running one decode at a time.
//
// offer is called on the UI thread, claim on the worker's thread; the lanes touch nothing but
// the photo file.

#include "engine/pool/engine_job.h"

#include <opencv2/core.hpp>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lumivare {

class DecodeAhead {
public:
    explicit DecodeAhead(int lanes);
    // Stops the lanes after their current decodes; decodes not yet claimed are dropped.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead &) = delete;
    DecodeAhead &operator=(const DecodeAhead &) = delete;

    // Queues the decode of the job that is about to be sent under the id.
    void offer(qint64 id, const PreviewJob &job);

    // The decode of the job with the id, waiting for it when a lane is at it. None when no lane
    // has begun it: it is then taken off the queue and the caller decodes it itself. Rethrows
    // what the decode threw.
    std::optional<cv::Mat> claim(qint64 id);

private:
    struct Decode {
        QString path;
        int longSide = 0;
        bool edited = false;
        bool started = false;
        bool done = false;
        cv::Mat image;
        std::exception_ptr failure;
    };

    void lane();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<qint64, Decode> decodes_;
    std::deque<qint64> queue_; // ids of decodes not yet begun, oldest first
    bool stopping_ = false;
    std::vector<std::thread> lanes_;
};

} // namespace lumivare
