/*
 * Counts the upload states of each order's shots and passes the counts to the report operation.
 * Changes from track, load and the uploader meet in onChange, which emits changed() and arms the
 * timer; when it fires, report goes through the orders and sends counts that differ from the last
 * accepted ones. An order whose shots are all uploaded is settled: later passes skip it and save
 * leaves it out, until track adds a new shot to it. orderIds_ holds the sequence and shots_ the
 * paths, so an id must enter and leave both together.
 */
#include "cloud/account/upload_report.h"

#include "base/json_text.h"
#include "base/preferences.h"
#include "booth/core/booth_uploader.h"
#include "cloud/cloud_log.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

constexpr Milliseconds kCoalescing = 3s;
constexpr Milliseconds kRetry = 15s;
constexpr qsizetype kSettledKept = 20;

// A coroutine of its own rather than a capturing lambda, whose captures would not outlive a suspension.
QCoro::Task<> sendCounts(OnlineOrders &orders, QString orderId, UploadCounts counts)
{
    auto sending = orders.reportUploads(orderId, counts);
    co_await sending;
}

} // namespace

UploadReport::UploadReport(BoothUploader &uploader, ReportOperation report, Preferences &preferences, Clock &clock,
                           QObject *parent)
    : QObject(parent), uploader_(uploader), report_(std::move(report)), preferences_(preferences), clock_(clock)
{
    uploader_.connectChanged(this, [this] { onChange(); });
}

UploadReport::~UploadReport() = default;

// The client is captured by reference and must outlive the returned operation. The order id is
// moved into the coroutine's own parameter, so it stays valid while the call is suspended.
UploadReport::ReportOperation UploadReport::reportingTo(OnlineOrders &orders)
{
    return [&orders](QString orderId, UploadCounts counts) { return sendCounts(orders, std::move(orderId), counts); };
}

void UploadReport::track(const QString &orderId, const QString &shotPath)
{
    if (!shots_.contains(orderId)) {
        orderIds_.append(orderId);
        shots_.insert(orderId, {});
    }
    QStringList &paths = shots_[orderId];
    if (paths.contains(shotPath))
        return;
    paths.append(shotPath);
    // A new shot reopens a settled order, so it is saved and reported again. This must come before
    // save, which skips settled orders.
    settled_.removeAll(orderId);
    save();
    onChange();
}

UploadCounts UploadReport::countsOf(const QString &orderId) const
{
    UploadCounts counts;
    const auto found = shots_.constFind(orderId);
    if (found == shots_.constEnd())
        return counts;
    counts.shots = found->size();
    for (const QString &path : *found) {
        switch (uploader_.stateOf(path)) {
        case UploadState::done:
            ++counts.uploaded;
            break;
        case UploadState::failed:
            ++counts.failed;
            break;
        // A shot in state none counts as still uploading, so the three state counts add up to
        // shots. Of four shots with two done, one failed and one waiting, the result is 4 shots, 2
        // uploaded, 1 failed, 1 uploading.
        case UploadState::none:
        case UploadState::waiting:
        case UploadState::uploading:
            ++counts.uploading;
            break;
        }
    }
    return counts;
}

void UploadReport::load()
{
    // Text that cannot be parsed yields an empty object, so nothing is restored and no error is
    // raised.
    const std::optional<QString> stored = preferences_.text(kKioskUploadsKey);
    // Entries are read until the first one of another shape; what came before it is kept.
    const QJsonObject object = stored ? QJsonDocument::fromJson(stored->toUtf8()).object() : QJsonObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!entry.value().isArray())
            break;
        const QJsonArray list = entry.value().toArray();
        if (!std::all_of(list.begin(), list.end(), [](const QJsonValue &path) { return path.isString(); }))
            break;
        const QString id = entry.key();
        if (!shots_.contains(id)) {
            orderIds_.append(id);
            shots_.insert(id, {});
        }
        QStringList &paths = shots_[id];
        for (const QJsonValue path : list)
            if (!paths.contains(path.toString()))
                paths.append(path.toString());
    }
    // reported_ is not stored, so restored orders have no last counts to compare with and are sent
    // even if nothing changed.
    if (!orderIds_.isEmpty())
        onChange();
}

void UploadReport::onChange()
{
    emit changed();
    startTimer(kCoalescing);
}

void UploadReport::startTimer(Milliseconds delay)
{
    // A timer already running is not restarted, so a steady stream of changes cannot put the pass
    // off: with changes at 0, 1 and 2 s, one pass runs at 3 s.
    if (timer_)
        return;
    timer_ = clock_.singleShot(delay, [this] { timerFired(); });
}

void UploadReport::timerFired()
{
    // The move also empties timer_, which lets startTimer arm a new timer for changes that come
    // during the pass.
    fired_ = std::move(timer_);
    auto pass = report(); // runs by itself; it clears its own flag
}

QCoro::Task<> UploadReport::report()
{
    // An earlier pass is still waiting for the backend. Going through onChange arms the timer
    // again, so the changes behind this call are looked at later instead of being lost.
    if (reporting_) {
        onChange();
        co_return;
    }
    reporting_ = true;
    const QPointer<UploadReport> self(this);
    // Clears the flag on every way out, including exceptions. It goes through the QPointer because
    // the coroutine may finish after the object is destroyed.
    const auto done = qScopeGuard([self] {
        if (self)
            self->reporting_ = false;
    });
    // Copies, because track can change the list while a send is suspended. An id copied here may
    // be gone by its turn, hence the shots_ test in the loop.
    const ReportOperation send = report_;
    const QStringList ids = orderIds_;
    for (const QString &id : ids) {
        if (settled_.contains(id) || !shots_.contains(id))
            continue;
        const UploadCounts counts = countsOf(id);
        const auto last = reported_.constFind(id);
        if (last != reported_.constEnd() && *last == counts) {
            if (counts.uploaded >= counts.shots)
                settle(id);
            continue;
        }
        try {
            auto sending = send(id, counts);
            co_await sending;
            if (!self)
                co_return;
            // Stores the counts that were sent, not the present ones. If a shot moved on during
            // the send, the next pass sees a difference and reports again.
            reported_.insert(id, counts);
            if (counts.uploaded >= counts.shots)
                settle(id);
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            qCDebug(lcUploads).noquote() << "report " + id + ": " + errorText(e);
            // A failure does not stop the loop; the next order still gets its turn. If a 3 s timer
            // is already armed, this call does nothing and that pass does the retry.
            startTimer(kRetry);
        }
    }
}

void UploadReport::settle(const QString &orderId)
{
    // Removing first keeps the id unique and moves it to the newest end. When a 21st order
    // settles, the oldest is forgotten.
    settled_.removeAll(orderId);
    settled_.append(orderId);
    while (settled_.size() > kSettledKept)
        forget(settled_.takeFirst());
    save();
}

// The caller has already taken the id out of settled_. From here on countsOf gives zeros for it,
// and a later track starts it as a new order.
void UploadReport::forget(const QString &orderId)
{
    orderIds_.removeAll(orderId);
    shots_.remove(orderId);
    reported_.remove(orderId);
}

// Rewrites the whole preference from the open orders, so settled and forgotten ones vanish from it
// without being removed singly.
void UploadReport::save()
{
    json::Object object;
    for (const QString &id : orderIds_) {
        if (settled_.contains(id))
            continue;
        json::Array paths;
        for (const QString &path : shots_.value(id))
            paths.add(path);
        object.add(id, std::move(paths));
    }
    preferences_.setText(kKioskUploadsKey, QString::fromUtf8(json::write(object)));
}

} // namespace lumivare
