/*
 * Queues usage events, works out how long screens and steps lasted, and posts the events in
 * batches. The reporting methods build events and hand them to add; the timer, a long queue, a
 * hidden application and its quitting all lead to flush. The sending_ flag lets one batch out at a
 * time, and endBatch clears it however the batch ended.
 */
#include "platform/usage.h"

#include <QDebug>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

#ifndef LUMIVARE_ANALYTICS_URL
#define LUMIVARE_ANALYTICS_URL ""
#endif

namespace lumivare {

// Only the presence of the variable counts: LUMIVARE_AUTOMATED=0 turns recording off as well.
Usage::Usage(Clock &clock, QUrl address, QObject *parent)
    : QObject(parent), clock_(clock), endpoint_(endpointFor(address)),
      recording_(!qEnvironmentVariableIsSet("LUMIVARE_AUTOMATED"))
{
}

Usage::~Usage()
{
    if (reply_) {
        // abort emits finished, so the connection is cut first; otherwise endBatch would emit
        // batchEnded from an object being destroyed.
        disconnect(reply_, nullptr, this, nullptr);
        reply_->abort();
    }
}

Usage &Usage::instance()
{
    // Lives as long as the program: the last events of a session may still be on their way.
    static Usage *usage = new Usage(Clock::system(), QUrl(QStringLiteral(LUMIVARE_ANALYTICS_URL)));
    return *usage;
}

QUrl Usage::endpointFor(const QUrl &address)
{
    QString base = address.toString();
    // Trailing slashes go, so that base and path join with exactly one. An address of slashes
    // alone ends up empty and gives an invalid URL.
    while (base.endsWith('/'))
        base.chop(1);
    if (base.isEmpty())
        return {};
    return QUrl(base + QStringLiteral("/api/track/events"));
}

void Usage::add(UsageEvent event)
{
    if (!recording_)
        return;
    queue_.push_back(std::move(event));
    if (!flushTimer_)
        startTriggers();
    // While a batch is on its way flush returns at once, so the queue can grow well past this
    // limit.
    if (static_cast<int>(queue_.size()) >= kFlushAt)
        flush();
}

void Usage::startTriggers()
{
    flushTimer_ = clock_.periodic(kFlushInterval, [this] { flush(); });
    // Without a GUI application only the timer and the queue length trigger a flush.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &Usage::applicationStateChanged);
        connect(app, &QCoreApplication::aboutToQuit, this, &Usage::flush);
    }
}

void Usage::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        flush();
}

void Usage::flush()
{
    if (queue_.empty() || sending_)
        return;
    sending_ = true;
    // With 150 events waiting, 80 leave now and 70 stay for a later trigger.
    const auto count = std::min<std::size_t>(queue_.size(), kBatchSize);
    std::vector<UsageEvent> batch(std::make_move_iterator(queue_.begin()),
                                  std::make_move_iterator(queue_.begin() + count));
    // The events leave the queue before the outcome is known, which is why a failed batch is not
    // sent again.
    queue_.erase(queue_.begin(), queue_.begin() + count);

    const QString scheme = endpoint_.scheme();
    // On this path batchEnded is emitted before flush returns; after a real request it comes with
    // the reply.
    if (!endpoint_.isValid() || (scheme != "https" && scheme != "http")) {
        // No usable address: the batch is lost like any failed one.
        endBatch();
        return;
    }
    QNetworkRequest request(endpoint_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = network_.post(request, usageBatchBody(batch));
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // The answer is not looked at: a failed batch is simply gone.
        reply->deleteLater();
        if (reply_ == reply)
            endBatch();
    });
    // Aborted from the event loop, not inside the timer's own callback: the abort ends the
    // batch, which drops this timer.
    sendTimeout_ = clock_.singleShot(kSendTimeout, [reply = QPointer<QNetworkReply>(reply)] {
        if (reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
}

void Usage::endBatch()
{
    // The state is cleared before the signal, so a slot of batchEnded may call flush and start the
    // next batch.
    reply_ = nullptr;
    sendTimeout_.reset();
    sending_ = false;
    emit batchEnded();
}

void Usage::tap(const QString &label)
{
    add(UsageEvent::action(currentScreen_, label));
}

void Usage::screenView(const QString &name)
{
    // The first view is reported even if its name equals the initial value of currentScreen_.
    if (!firstView_ && name == currentScreen_)
        return;
    // One clock reading ends the old screen and starts the new one, so no time is lost between
    // them. A switch after 2500 ms queues a leave event with 2500, then the view.
    const QDateTime now = clock_.now();
    if (!firstView_)
        add(UsageEvent::leave(currentScreen_, screenSince_.msecsTo(now)));
    add(UsageEvent::view(name));
    screenSince_ = now;
    firstView_ = false;
    currentScreen_ = name;
}

void Usage::state(const QString &area, const std::optional<QString> &step)
{
    const auto stored = states_.find(area);
    if (stored != states_.end()) {
        // Repeating the current step keeps its start time, so its duration runs on.
        if (step && stored->second.step == *step)
            return;
        add(UsageEvent::state(area, stored->second.step, stored->second.since.msecsTo(clock_.now())));
    }
    // A new step is only remembered here; it is reported when it changes or the area ends.
    if (step)
        states_[area] = AreaStep{*step, clock_.now()};
    else
        states_.erase(area);
}

} // namespace lumivare
