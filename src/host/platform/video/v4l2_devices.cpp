/*
 * Runs all open cards on one capture thread that sleeps in poll. Opening and destroying a stream
 * only post jobs under a mutex and wake the thread through an eventfd; the thread alone opens
 * devices, reads frames and calls the handlers. The jobs run in the order they were posted, so a
 * stream's close comes after its open. An atomic flag shared by a stream and its entry silences
 * frames and end notices before the close job has run. The thread object is held by V4l2Devices
 * and by every stream, and ends with its last holder.
 */
#include "host/platform/video/v4l2_devices.h"

#include "host/platform/video/v4l2_cards.h"
#include "host/platform/video/v4l2_device.h"
#include "host/platform/video/v4l2_ioctl.h"

#include <atomic>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace lumivare::host {

using std::chrono::steady_clock;

// Owns the thread, its job queue and the open devices. Other threads touch only the queue, the
// quit flag, the counter and the eventfd; open_ needs no lock because the capture thread alone
// uses it.
class V4l2Devices::CaptureThread {
public:
    CaptureThread() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    ~CaptureThread()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        // Woken after quit_ is set: woken earlier, the thread could miss the flag and sleep until
        // its timeout, keeping join waiting.
        wake();
        if (thread_.joinable())
            thread_.join();
    }

    struct Job {
        bool open = true; // else close
        quint64 stream = 0;
        QString id;
        CaptureHandlers handlers;
        std::shared_ptr<std::atomic<bool>> closed;
    };

    void post(Job job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            // The thread starts with the first job, so merely listing cards starts none. The check
            // is made under the lock, so two posts at once cannot start two threads.
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        wake();
    }

    // Numbers are not reused, so a late close job cannot hit a newer stream.
    quint64 nextStream() { return ++streams_; }

private:
    struct Streaming {
        std::unique_ptr<V4l2Device> device;
        CaptureHandlers handlers;
        std::shared_ptr<std::atomic<bool>> closed;
        steady_clock::time_point lastSign = steady_clock::now(); // of a frame or of the node being there
    };

    void wake()
    {
        if (wake_.valid()) {
            const quint64 one = 1;
            [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
        }
    }

    // Runs the jobs that came in; false once the thread is to end.
    bool runJobs()
    {
        std::deque<Job> jobs;
        bool quit;
        {
            std::lock_guard lock(mutex_);
            // The jobs are taken out and run without the lock. Opening may take a while, and a
            // handler may itself open or destroy a stream, which posts and would deadlock on a
            // held mutex_.
            jobs.swap(jobs_);
            quit = quit_;
        }
        for (Job &job : jobs) {
            if (!job.open) {
                // Erasing does nothing when the card never opened or has already ended.
                open_.erase(job.stream);
                continue;
            }
            const std::optional<V4l2Target> target = resolveV4l2Id(job.id);
            V4l2Device::Opened opened = target ? V4l2Device::open(*target)
                                               : V4l2Device::Opened{nullptr, CaptureFailure::notConnected, QString()};
            // Called before the stream enters open_, from which frames are read, so no frame can
            // come ahead of it. It is not tied to the closed flag: the outcome is told even to a
            // stream already destroyed.
            if (job.handlers.opened)
                job.handlers.opened(opened.failure, opened.detail);
            if (opened.device)
                open_[job.stream] = Streaming{std::move(opened.device), std::move(job.handlers), job.closed};
        }
        // Jobs queued before the quit have run by now, so their opened notices were given. The
        // devices are closed here, on their own thread.
        if (quit)
            open_.clear();
        return !quit;
    }

    // Tells the end, unless the stream was closed meanwhile, and then closes the device. The
    // detail must not live inside the entry, and callers must not use the entry afterwards.
    void end(std::map<quint64, Streaming>::iterator it, CaptureEnd how, const QString &detail)
    {
        Streaming &stream = it->second;
        if (!stream.closed->load() && stream.handlers.ended)
            stream.handlers.ended(how, detail);
        open_.erase(it);
    }

    void run()
    {
        while (runJobs()) {
            std::vector<pollfd> fds;
            std::vector<quint64> order;
            if (wake_.valid())
                fds.push_back({wake_.get(), POLLIN, 0});
            for (const auto &[id, stream] : open_) {
                fds.push_back({stream.device->fd(), POLLIN, 0});
                order.push_back(id);
            }
            // Without the wake-up descriptor, jobs are looked at often instead.
            const int timeout = wake_.valid() ? int(kPresenceCheck.count()) : 20;
            const int ready = ::poll(fds.data(), nfds_t(fds.size()), timeout);
            if (ready < 0 && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(20)); // never spin
            std::size_t first = 0;
            if (wake_.valid()) {
                if (fds[0].revents & POLLIN) {
                    // One read sets the counter back to zero however many posts raised it; unread,
                    // it would make every poll return at once. No job is lost, as runJobs takes
                    // the whole queue.
                    quint64 count;
                    [[maybe_unused]] const ssize_t got = ::read(wake_.get(), &count, sizeof count);
                }
                first = 1;
            }
            const steady_clock::time_point now = steady_clock::now();
            for (std::size_t i = 0; i < order.size(); ++i) {
                const auto it = open_.find(order[i]);
                if (it == open_.end())
                    continue;
                Streaming &stream = it->second;
                // order[i] belongs to fds[first + i]: behind the wake-up descriptor, the first
                // stream is fds[1]. After a timeout or a failed poll no events are assumed.
                const short events = ready > 0 ? fds[first + i].revents : 0;
                if (events & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) {
                    readFrom(it, events);
                } else if (now - stream.lastSign >= kPresenceCheck) {
                    // A card can vanish without any event on its descriptor, so a stream silent
                    // for kPresenceCheck has its node looked up. Frames push this check back.
                    if (stream.device->nodeGone())
                        end(it, CaptureEnd::unplugged, QString());
                    else
                        stream.lastSign = now;
                }
            }
        }
    }

    void readFrom(std::map<quint64, Streaming>::iterator it, short events)
    {
        Streaming &stream = it->second;
        const V4l2Device::Read read = stream.device->readFrame([&stream](const CaptureFrame &frame) {
            // Asked for each frame, since the flag may be set on another thread while the close
            // job still waits in the queue.
            if (!stream.closed->load() && stream.handlers.frame)
                stream.handlers.frame(frame);
        });
        switch (read.kind) {
        case V4l2Device::Read::Kind::frame:
            stream.lastSign = steady_clock::now();
            break;
        case V4l2Device::Read::Kind::ended:
            end(it, read.end, read.detail);
            break;
        case V4l2Device::Read::Kind::nothing:
            // An error flag with no buffer to take and no error to read: the device is broken
            // in a way it does not say.
            if (events & (POLLERR | POLLHUP | POLLNVAL))
                end(it, stream.device->nodeGone() ? CaptureEnd::unplugged : CaptureEnd::error, QString());
            break;
        }
    }

    std::mutex mutex_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    std::thread thread_;
    FileDescriptor wake_;
    std::atomic<quint64> streams_{0};
    std::map<quint64, Streaming> open_; // the capture thread's own
};

namespace {

// The caller's handle on one card. It holds the thread by shared pointer, so it keeps working
// after V4l2Devices is gone.
class V4l2Stream final : public CaptureStream {
public:
    V4l2Stream(std::shared_ptr<V4l2Devices::CaptureThread> thread, quint64 id,
               std::shared_ptr<std::atomic<bool>> closed)
        : thread_(std::move(thread)), id_(id), closed_(std::move(closed))
    {
    }

    ~V4l2Stream() override
    {
        // The flag goes first, so notices stop without waiting for the job, which closes the
        // device later on the capture thread.
        closed_->store(true);
        thread_->post({false, id_, QString(), {}, closed_});
    }

private:
    std::shared_ptr<V4l2Devices::CaptureThread> thread_;
    quint64 id_;
    std::shared_ptr<std::atomic<bool>> closed_;
};

} // namespace

V4l2Devices::V4l2Devices() : thread_(std::make_shared<CaptureThread>()) {}

V4l2Devices::~V4l2Devices() = default;

QList<CaptureCard> V4l2Devices::cards()
{
    return listV4l2Cards();
}

// Returns before the card is opened, even for an unknown id; success or failure arrives only
// through the opened handler.
std::unique_ptr<CaptureStream> V4l2Devices::open(const QString &id, CaptureHandlers handlers)
{
    const quint64 stream = thread_->nextStream();
    auto closed = std::make_shared<std::atomic<bool>>(false);
    thread_->post({true, stream, id, std::move(handlers), closed});
    return std::make_unique<V4l2Stream>(thread_, stream, closed);
}

} // namespace lumivare::host
