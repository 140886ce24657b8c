#pragma once

#include "base/clock.h"
#include "platform/usage_event.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <map>
#include <memory>
#include <optional>

class QNetworkReply;

namespace lumivare {

// The usage queue and its sender. Events wait in memory and go to the studio backend in batches:
// every 30 s, at once when 60 or more wait and when the application is hidden or suspended; at
// most 80 a request, one request at a time, 10 s to answer; a failed batch is dropped. Nothing
// here ever reaches the user.
//
// Recording is off for the life of the object when LUMIVARE_AUTOMATED is set at construction
// (every automated test run sets it), so tests never report usage.
class Usage : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlushAt = 60;
    static constexpr int kBatchSize = 80;
    static constexpr Milliseconds kFlushInterval{30'000};
    static constexpr Milliseconds kSendTimeout{10'000};

    // address: the backend's base address; batches go to its path "/api/track/events".
    Usage(Clock &clock, QUrl address, QObject *parent = nullptr);
    ~Usage() override;

    // The process-wide queue: system clock, the backend address chosen at build time.
    static Usage &instance();

    bool isRecording() const { return recording_; }

    void add(UsageEvent event);
    // Sends the oldest waiting events (up to 80) unless none wait or a batch is on its way.
    void flush();

    // An action on the current screen.
    void tap(const QString &label);
    // A change of screen: a leave event for the screen left, then a view event; the same screen
    // again reports nothing.
    void screenView(const QString &name);
    // A step change of an area ("kiosk", "event"); none means the area ended. The step that ends
    // is reported with its duration.
    void state(const QString &area, const std::optional<QString> &step);

    // The name under which the first screen (the route "/") reports.
    void setRootScreenName(const QString &name) { rootScreenName_ = name; }
    const QString &rootScreenName() const { return rootScreenName_; }
    const QString &currentScreen() const { return currentScreen_; }

    const std::deque<UsageEvent> &waiting() const { return queue_; }
    bool isSending() const { return sending_; }

    // The application's lifecycle; hidden and suspended flush. Connected to the application once
    // the first event is recorded.
    void applicationStateChanged(Qt::ApplicationState state);

    // The request's address: the base address followed by "/api/track/events".
    static QUrl endpointFor(const QUrl &address);

signals:
    // A batch request ended (answered, failed or timed out).
    void batchEnded();

private:
    void startTriggers();
    void endBatch();

    Clock &clock_;
    QUrl endpoint_;
    bool recording_;
    std::deque<UsageEvent> queue_;
    std::unique_ptr<Timer> flushTimer_;
    std::unique_ptr<Timer> sendTimeout_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    bool sending_ = false;

    struct AreaStep {
        QString step;
        QDateTime since;
    };
    std::map<QString, AreaStep> states_;
    QDateTime screenSince_;
    QString currentScreen_ = QStringLiteral("unknown");
    bool firstView_ = true;
    QString rootScreenName_ = QStringLiteral("library");
};

} // namespace lumivare
