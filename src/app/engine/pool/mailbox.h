#pragma once
// The request port of an engine worker: messages posted by the UI thread, taken one at a time
// by the worker in arrival order.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace lumivare {

template <typename Message>
class Mailbox {
public:
    // Ignored once closed.
    void post(Message message)
    {
        {
            const std::lock_guard lock(mutex_);
            if (closed_)
                return;
            messages_.push_back(std::move(message));
        }
        arrived_.notify_one();
    }

    // The oldest message, waiting for one; none once the mailbox is closed (messages not yet
    // taken are dropped).
    std::optional<Message> take()
    {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return closed_ || !messages_.empty(); });
        if (closed_)
            return std::nullopt;
        Message message = std::move(messages_.front());
        messages_.pop_front();
        return message;
    }

    void close()
    {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
            messages_.clear();
        }
        arrived_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Message> messages_;
    bool closed_ = false;
};

} // namespace lumivare
