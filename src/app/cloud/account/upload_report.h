#pragma once

#include "base/clock.h"
#include "cloud/online_order.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace lumivare {

class BoothUploader;
class OnlineOrders;
class Preferences;

// The preference that keeps the shots of the orders not settled yet.
inline const QString kKioskUploadsKey = QStringLiteral("kiosk.uploads");

// Upload progress per online order: the shots taken for each order, counted by their upload
// states in the Drive queue and sent to the backend whenever the counts change, at most one pass
// every 3 s, until every shot of the order is uploaded. A refused report is sent again by the
// next pass, 15 s later when nothing else asks for one. Emits changed() on every change of the
// tracked shots or of the queue.
class UploadReport : public QObject {
    Q_OBJECT
public:
    // Sends one order's counts to the backend (OnlineOrders::reportUploads); throws on failure.
    using ReportOperation = std::function<QCoro::Task<>(QString orderId, UploadCounts counts)>;
    // The report operation that sends the counts through the backend client.
    static ReportOperation reportingTo(OnlineOrders &orders);

    UploadReport(BoothUploader &uploader, ReportOperation report, Preferences &preferences,
                 Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~UploadReport() override;

    // Adds a shot to the order (a path tracked already changes nothing).
    void track(const QString &orderId, const QString &shotPath);
    // Four zeros for an order that is not tracked.
    UploadCounts countsOf(const QString &orderId) const;
    // Takes the orders kept by an earlier run and reports them again.
    void load();

    // The orders tracked, in the order they came; settled ones stay until 20 newer ones settle.
    const QStringList &orders() const { return orderIds_; }
    bool isSettled(const QString &orderId) const { return settled_.contains(orderId); }
    // A report pass is talking to the backend.
    bool reporting() const { return reporting_; }

signals:
    void changed();

private:
    void onChange();
    void startTimer(Milliseconds delay);
    void timerFired();
    QCoro::Task<> report();
    void settle(const QString &orderId);
    void save();
    void forget(const QString &orderId);

    BoothUploader &uploader_;
    ReportOperation report_;
    Preferences &preferences_;
    Clock &clock_;
    QStringList orderIds_;
    QHash<QString, QStringList> shots_;
    QHash<QString, UploadCounts> reported_; // the last counts the backend accepted
    QStringList settled_;                   // oldest first
    // One timer serves the 3 s pass and the 15 s retry.
    std::unique_ptr<Timer> timer_;
    // The timer whose callback runs; kept until the next one fires, so it is not destroyed
    // from inside its own callback.
    std::unique_ptr<Timer> fired_;
    bool reporting_ = false;
};

} // namespace lumivare
