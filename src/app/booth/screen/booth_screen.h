#pragma once
// The customer screen: a small HTTP server inside the application and the one page it serves,
// so that a TV, tablet or any browser on the studio's network shows the booth to the guests
// (the shown photo, the live view, the countdown, the session and, once it is finished, the QR
// code of its shared folder). The page polls "/state.json" and fetches the images.
//
// Only devices in private address ranges are served, and only requests that carry the screen's
// key (made once per install, kept in the credential store) in "?k=": `url` carries it, so the
// address the booth panel shows and its QR code open the screen, and nothing else on the
// network does.

#include "base/clock.h"
#include "booth/screen/booth_screen_setup.h"
#include "library/photo.h"

#include <QByteArray>
#include <QFuture>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <array>
#include <memory>
#include <optional>

template <typename T>
class QPromise;

namespace lumivare {

namespace net {
class HttpExchange;
class HttpServer;
} // namespace net

class BoothScreenHost;
class Preferences;

enum class BoothScreenShows { latest, selected, live };

inline constexpr std::array<BoothScreenShows, 3> kBoothScreenShows = {
    BoothScreenShows::latest, BoothScreenShows::selected, BoothScreenShows::live};

// "latest", "selected", "live": the stored form.
QString boothScreenShowsName(BoothScreenShows shows);
std::optional<BoothScreenShows> boothScreenShowsFromName(const QString &name);
// "Latest shot", "Selected photo", "Live view", translated.
QString boothScreenShowsLabel(BoothScreenShows shows);

// The id of a photo's current look on the screen: the lower-case hexadecimal FNV-1a hash of
// path, "|", source revision, "|" and the edits' JSON text. It changes with every edit.
QString boothScreenPhotoId(const Photo &photo);

class BoothScreen : public QObject {
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("boothScreen.enabled");
    static inline const QString kShowsKey = QStringLiteral("boothScreen.shows");
    // The credential store's item that holds the key.
    static inline const QString kKeyItem = QStringLiteral("boothScreen.key");
    static constexpr int kPreviewSize = 1600;
    // A new shot is shown this long before the live view comes back.
    static constexpr Milliseconds kShotShownFor{2500};

    // No disk or network work.
    BoothScreen(BoothScreenHost &host, Preferences &preferences, Clock &clock, BoothScreenSetup setup = {},
                QObject *parent = nullptr);
    ~BoothScreen() override;

    BoothScreenShows shows() const { return shows_; }
    // The address to open in a browser, key included, while the server runs; else none.
    const std::optional<QString> &url() const { return url_; }
    // The user text of the last failed start; none while nothing failed.
    const std::optional<QString> &problem() const { return problem_; }
    bool running() const { return server_ != nullptr; }
    // The port the server listens on; 0 while it does not run.
    quint16 port() const;

    // Reads "boothScreen.shows" (a missing or unknown name keeps the choice) and opens the server
    // when "boothScreen.enabled" is set; a failure lands in problem and is not thrown.
    QCoro::Task<> load();
    // Opens the server and stores the wish that it runs. A failure lands in problem and is thrown.
    QCoro::Task<> start();
    // Stores the wish that it does not run and closes the server, cutting open connections.
    QCoro::Task<> stop();
    void setShows(BoothScreenShows shows);

    // The answer of "/state.json".
    QJsonObject state() const;
    // The HTML document of "/".
    QString page() const;
    // The address of this computer on the network, by the interfaces of the setup.
    std::optional<QString> lanAddress() const;

    // 0 for 192.168/16, 1 for 10/8, 2 for 172.16/12, 3 for link-local, 4 for loopback; none for
    // any other address. IPv4-mapped IPv6 addresses count as their IPv4 address.
    static std::optional<int> privateRank(const QHostAddress &address);
    static bool isLocal(const QHostAddress &address) { return privateRank(address).has_value(); }
    // The IPv4 address of the lowest rank (the first of equals) without loopback and link-local.
    static std::optional<QString> lanAddress(const QList<QHostAddress> &addresses);
    // The QR code of the text as an SVG image with a 4-module quiet zone. Throws QrCodeError.
    static QString qrSvg(const QString &text);

signals:
    void changed();

private:
    struct CachedRender {
        QString id;
        quint64 ticket = 0;
        QFuture<QByteArray> result;
    };

    QCoro::Task<> open();
    QCoro::Task<std::optional<QString>> accessKey();
    std::unique_ptr<net::HttpServer> bind() const;
    void close();
    QString startProblem(const std::exception &error) const;

    // Requests.
    void handle(net::HttpExchange &exchange);
    bool carriesKey(const net::HttpExchange &exchange) const;
    QCoro::Task<> answerLatest(QPointer<net::HttpExchange> exchange, QString peer);
    void streamLive(net::HttpExchange &exchange);
    // The current session's share link once it is finished.
    std::optional<QString> shareLink() const;

    // The shown photo and its rendering.
    PhotoPtr shownPhoto() const;
    PhotoPtr newestPhoto() const;
    bool showingLive() const;
    QFuture<QByteArray> sharedRender(const QString &id, const Photo &photo);
    QCoro::Task<> runRender(QString id, quint64 ticket, QString path, Adjustments adjustments,
                            std::shared_ptr<QPromise<QByteArray>> promise);

    BoothScreenHost &host_;
    Preferences &preferences_;
    Clock &clock_;
    BoothScreenSetup setup_;
    BoothScreenShows shows_ = BoothScreenShows::latest;
    std::unique_ptr<net::HttpServer> server_;
    std::optional<QString> url_;
    std::optional<QString> problem_;
    std::optional<QString> key_;
    // Raised by every close: an open that finds it changed after its wait opens nothing.
    quint64 closes_ = 0;
    std::optional<CachedRender> render_;
    quint64 nextTicket_ = 0;
};

} // namespace lumivare
