#include "engine/one_off/one_off_task.h"

#include <QMetaObject>

namespace lumivare {

OneOffThread::OneOffThread(std::function<void()> body)
{
    done_.start();
    thread_.reset(QThread::create([this, body = std::move(body)]() mutable {
        body();
        body = nullptr; // what the work owned is released on its own thread
        // A queued call by name: Qt makes and frees the event itself.
        QMetaObject::invokeMethod(this, "bodyReturned", Qt::QueuedConnection);
    }));
    thread_->start();
}

OneOffThread::~OneOffThread()
{
    thread_->wait();
}

void OneOffThread::bodyReturned()
{
    thread_->wait();
    done_.finish();
}

} // namespace lumivare
