#pragma once

#include "base/clock.h"
#include "fakes/fake_http_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>

#include <deque>
#include <optional>
#include <vector>

namespace lumivare::testing {

// The studio backend as the kiosk sees it, on 127.0.0.1: bookings found by PIN, redeemed,
// finished; the phone remote shutter with its long poll; upload reports; Drive folders and
// tokens; events; slot frames and their images; looks; the studio account; the device link with
// an approval page. Its API root is apiBase() ("/api" on the server). Tests set the state up,
// script single answers (errors, delays, held or dropped answers) and read what was sent.
class FakeStudioBackend : public QObject {
    Q_OBJECT
public:
    struct Drive {
        QString folderId{};
        std::optional<QString> originalsId{};
        std::optional<QString> editedId{};
        std::optional<QString> videosId{};
        std::optional<QString> previewId{};
        std::optional<QString> printsId{};
        std::optional<QString> account{};
    };

    struct Order {
        QString pin{};
        QString id{};
        QString code{};
        QString status = QStringLiteral("paid"); // "shooting" once redeemed, "done" once finished
        QString customerName{};
        qint64 people = 1;
        QString packageName{};
        QString camera{};
        qint64 minutes = 30;
        qint64 picks = 0;
        qint64 prints = 0;
        qint64 total = 0;
        std::optional<QDateTime> endsAt{}; // set to now + minutes by the redeem when unset
        QString orderUrl{};
        Drive drive{};
        qint64 warnMinutes = 2;
        qint64 qrSeconds = 60;
        qint64 presses = 0; // remote shutter presses so far
        bool shutterOpen = true;
        std::optional<qint64> finishedShots{};
        std::optional<QJsonObject> uploads{}; // the last upload report
    };

    struct Event {
        QString id{};
        QString name{};
        Drive drive{};
        std::optional<QJsonObject> stats{};
        QString shareUrl{};
    };

    struct Link {
        QString deviceCode{};
        QString userCode{};
        QString kioskName{};
        QString platform{};
        std::optional<QString> machine{};
        QDateTime expiresAt{};
        qint64 interval = 3;
        int polls = 0;
        bool approved = false;
        QString kioskKey{}; // given on approval
    };

    // clock: the source of the times the backend writes (token expiry, order end, code expiry).
    explicit FakeStudioBackend(Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~FakeStudioBackend() override;

    bool listen(quint16 port = 0);
    QUrl address() const;    // http://127.0.0.1:port
    QString apiBase() const; // address + "/api"

    // Kiosk keys the backend accepts; without a key a new "kiosk.<n>.<random>" one is made.
    QString addKioskKey(const QString &key = QString());
    void revokeKioskKey(const QString &key);
    bool accepts(const QString &key) const { return keys_.contains(key); }

    Order &addOrder(Order order);
    Order *order(const QString &id);
    // A press of the phone's remote shutter; answers the long polls waiting for it.
    void pressShutter(const QString &orderId);
    // How long a shutter long poll is held before the backend answers it unchanged.
    void setLongPollLimit(std::chrono::milliseconds limit) { longPollLimit_ = limit; }

    Event &addEvent(Event event);
    Event *event(const QString &id);

    // The Drive account the tokens are for, and how long a token lives.
    QString driveAccount = QStringLiteral("studio@example.com");
    qint64 tokenLifetimeSeconds = 3600;

    // The answer's "frames" of GET /kiosk/frames, as sent.
    QJsonArray frames;
    // Files served at a path of the server (frame images), outside the API root.
    void serveFile(const QString &path, const QByteArray &bytes, const QByteArray &contentType = "image/png");

    // The answer of GET /kiosk/me.
    QJsonObject account;

    // Device link: approves the link with that user code (giving it a new kiosk key).
    bool approveLink(const QString &userCode);
    // Approves every link by itself at its n-th poll (0: never).
    int approveAtPoll = 0;
    const std::deque<Link> &links() const { return links_; }

    // The next `times` requests with this method and API path (relative to apiBase; "*" stands
    // for one path segment) are answered with the reply instead (times < 0: every one).
    void script(const QByteArray &method, const QString &path, const HttpReply &reply, int times = 1);
    void clearScripts() { scripts_.clear(); }

    // Answers scripted with heldHead or heldBody.
    int heldHeads() const { return server_.heldHeads(); }
    int heldBodies() const { return server_.heldBodies(); }
    void releaseHeads() { server_.releaseHeads(); }
    void releaseBodies() { server_.releaseBodies(); }

    // Every request received, in order; paths of the API are relative to apiBase.
    const std::vector<HttpRequest> &requests() const { return requests_; }
    std::vector<HttpRequest> requestsTo(const QByteArray &method, const QString &path) const;
    int countOf(const QByteArray &method, const QString &path) const { return int(requestsTo(method, path).size()); }

signals:
    void received(const QByteArray &method, const QString &path);

private:
    struct Script {
        QByteArray method;
        QString path;
        HttpReply reply;
        int times;
    };
    struct LongPoll {
        std::shared_ptr<HttpExchange> exchange;
        QString orderId;
    };

    void handle(const std::shared_ptr<HttpExchange> &exchange);
    bool scripted(const std::shared_ptr<HttpExchange> &exchange, const QString &apiPath);
    void route(const std::shared_ptr<HttpExchange> &exchange, const QString &apiPath);
    void routeKiosk(const std::shared_ptr<HttpExchange> &exchange, const QStringList &segments);
    void routeOrder(const std::shared_ptr<HttpExchange> &exchange, Order &order, const QString &action);
    void routeEvent(const std::shared_ptr<HttpExchange> &exchange, Event &event, const QString &action);
    void routeLink(const std::shared_ptr<HttpExchange> &exchange, const QString &action);
    void servePage(const std::shared_ptr<HttpExchange> &exchange, const QString &path);
    void answerLongPolls(const QString &orderId);

    QJsonObject previewJson(const Order &order) const;
    QJsonObject orderJson(const Order &order) const;
    QJsonObject eventJson(const Event &event) const;
    QJsonObject foldersJson(const Order &order) const;
    QString stamp(const QDateTime &moment) const;

    Clock &clock_;
    FakeHttpServer server_;
    QSet<QString> keys_;
    std::deque<Order> orders_; // a deque, so that references handed out stay valid
    std::deque<Event> events_;
    std::deque<Link> links_;
    std::vector<LongPoll> longPolls_;
    QMap<QString, QPair<QByteArray, QByteArray>> files_;
    std::vector<Script> scripts_;
    std::vector<HttpRequest> requests_;
    std::chrono::milliseconds longPollLimit_{25000};
    int tokens_ = 0;
    int made_ = 0;
};

} // namespace lumivare::testing
