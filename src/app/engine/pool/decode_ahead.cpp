/*
 * Runs preview decodes on lane threads and hands each result to the one claim for its id. An
 * offered decode sits in the map and the queue; a lane takes the id off the queue, decodes
 * unlocked and marks the entry done. One mutex guards all this state, and one condition variable
 * serves both idle lanes and a waiting claim.
 */
#include "engine/pool/decode_ahead.h"

#include "engine/render_io/editor_render.h"

#include <algorithm>

namespace lumivare {

DecodeAhead::DecodeAhead(int lanes)
{
    for (int i = 0; i < lanes; ++i)
        lanes_.emplace_back([this] { lane(); });
}

DecodeAhead::~DecodeAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread &thread : lanes_)
        thread.join();
}

void DecodeAhead::offer(qint64 id, const PreviewJob &job)
{
    {
        const std::lock_guard lock(mutex_);
        Decode decode;
        decode.path = job.path;
        decode.longSide = job.longSide;
        decode.edited = EditorRender::showsEdits(job.adjustments, job.liquify ? &*job.liquify : nullptr);
        decodes_.insert_or_assign(id, std::move(decode));
        queue_.push_back(id);
    }
    // Wakes all waiters, since a single wake-up could reach a claim instead of an idle lane.
    changed_.notify_all();
}

std::optional<cv::Mat> DecodeAhead::claim(qint64 id)
{
    std::unique_lock lock(mutex_);
    const auto found = decodes_.find(id);
    if (found == decodes_.end())
        return std::nullopt;
    // Removing both the id and the entry under the lock means no lane can begin this decode later.
    if (!found->second.started) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
        decodes_.erase(found);
        return std::nullopt;
    }
    // The iterator survives the wait because map insertions and other erasures leave it valid. A
    // lane checks stopping_ only between decodes, so a started one still gets done.
    changed_.wait(lock, [&] { return found->second.done; });
    Decode decode = std::move(found->second);
    decodes_.erase(found);
    lock.unlock();
    if (decode.failure)
        std::rethrow_exception(decode.failure);
    return std::move(decode.image);
}

void DecodeAhead::lane()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const qint64 id = queue_.front();
        queue_.pop_front();
        Decode &decode = decodes_.at(id); // map nodes stay put while others come and go
        decode.started = true;
        const QString path = decode.path;
        const int longSide = decode.longSide;
        const bool edited = decode.edited;
        lock.unlock();
        cv::Mat image;
        std::exception_ptr failure;
        // An exception leaving the thread function would end the process, so it is kept for claim
        // to rethrow.
        try {
            image = EditorRender::decodeForPreview(path, longSide, edited);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        decode.image = std::move(image);
        decode.failure = failure;
        decode.done = true;
        changed_.notify_all();
    }
}

} // namespace lumivare
