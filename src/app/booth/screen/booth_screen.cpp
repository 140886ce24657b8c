/*
 * Runs the customer screen's server from opening to closing and gathers the texts of its page.
 * load() and start() both go through open(), which waits for the key, binds the server and
 * publishes the URL; stop() goes through close(), which undoes this. The wait for the credential
 * store can outlast a stop or the screen itself, so open() checks a QPointer, server_ and closes_
 * again before it binds. The key stays in key_ across a close, so a reopened screen keeps the same
 * key. Listeners learn of a new state through changed().
 */
#include "booth/screen/booth_screen.h"

#include "base/enum_names.h"
#include "base/errors.h"
#include "base/preferences.h"
#include "booth/screen/access_key.h"
#include "booth/screen/booth_screen_host.h"
#include "booth/screen/booth_screen_log.h"
#include "booth/screen/booth_screen_page.h"
#include "cloud/credentials/credential_store.h"
#include "engine/model/fnv_hash.h"
#include "l10n/tr.h"
#include "l10n/vi_table.h"
#include "net/http_server.h"

#include <QNetworkInterface>
#include <QPromise>

namespace lumivare {

namespace {

// Each row ties a value to its stored name and English label; a changed stored name would no
// longer match preferences saved under the old one.
constexpr EnumName<BoothScreenShows> kShowsRows[] = {
    {BoothScreenShows::latest, "latest", "Latest shot"},
    {BoothScreenShows::selected, "selected", "Selected photo"},
    {BoothScreenShows::live, "live", "Live view"},
};
constexpr auto kShowsNames = enumNames("BoothScreenShows", kShowsRows);

// Both the English text and the lookup key into the Vietnamese table, which lets page() show two
// languages.
const QString kScanText = QStringLiteral("Scan to get your photos");

QList<QHostAddress> interfaceAddresses()
{
    QList<QHostAddress> addresses;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            addresses.append(entry.ip());
    }
    return addresses;
}

} // namespace

QString boothScreenShowsName(BoothScreenShows shows)
{
    return kShowsNames.name(shows, BoothScreenShows::latest);
}
std::optional<BoothScreenShows> boothScreenShowsFromName(const QString &name)
{
    return kShowsNames.fromName(name);
}
QString boothScreenShowsLabel(BoothScreenShows shows)
{
    return l10n::tr(kShowsNames.label(shows));
}

QString boothScreenPhotoId(const Photo &photo)
{
    // Path a.jpg at revision 3 gives the text a.jpg|3| followed by the edits' JSON.
    const QByteArray text =
        (photo.path + QLatin1Char('|') + QString::number(photo.revision) + QLatin1Char('|')).toUtf8() +
        photo.adjustments.toJsonText();
    // Without padding: a hash of 0x00ab12cd becomes ab12cd, six digits instead of eight.
    return QString::number(fnv1a32(text), 16);
}

BoothScreen::BoothScreen(BoothScreenHost &host, Preferences &preferences, Clock &clock, BoothScreenSetup setup,
                         QObject *parent)
    : QObject(parent), host_(host), preferences_(preferences), clock_(clock), setup_(std::move(setup))
{
}

// Defined here because the header only declares HttpServer, and the unique_ptr needs the complete
// type to delete it.
BoothScreen::~BoothScreen() = default;

quint16 BoothScreen::port() const
{
    // Asks the server, since bind() may have settled on another port than setup_.port.
    return server_ ? server_->serverPort() : 0;
}

QCoro::Task<> BoothScreen::load()
{
    shows_ = preferences_.member(kShowsKey, boothScreenShowsFromName, shows_);
    emit changed();
    if (!preferences_.truth(kEnabledKey, false))
        co_return;
    QPointer<BoothScreen> self(this);
    std::optional<QString> failure;
    try {
        auto opening = open();
        co_await opening;
    } catch (const std::exception &error) {
        failure = startProblem(error);
    }
    // The enabled preference is left as it was, so the next load tries again.
    if (self && failure) {
        problem_ = failure;
        emit changed();
    }
}

QCoro::Task<> BoothScreen::start()
{
    problem_.reset();
    QPointer<BoothScreen> self(this);
    std::exception_ptr failure;
    try {
        auto opening = open();
        co_await opening;
    } catch (const std::exception &error) {
        failure = std::current_exception();
        if (self)
            problem_ = startProblem(error);
    }
    // With the screen gone there is nobody to report to: the task ends without rethrowing.
    if (!self)
        co_return;
    if (failure) {
        emit changed();
        std::rethrow_exception(failure);
    }
    // A stop while the key was read leaves the screen closed, and the wish with it.
    if (server_)
        preferences_.setTruth(kEnabledKey, true);
}

QCoro::Task<> BoothScreen::stop()
{
    // Stored before close() emits changed(), so listeners already read the new wish.
    preferences_.setTruth(kEnabledKey, false);
    close();
    co_return;
}

void BoothScreen::setShows(BoothScreenShows shows)
{
    shows_ = shows;
    preferences_.setText(kShowsKey, boothScreenShowsName(shows));
    emit changed();
}

QString BoothScreen::startProblem(const std::exception &error) const
{
    return l10n::tr(QStringLiteral("Could not start the customer screen: {error}"), {{"error", errorText(error)}});
}

QCoro::Task<> BoothScreen::open()
{
    if (server_)
        co_return;
    QPointer<BoothScreen> self(this);
    // If closes_ is 3 here and a stop raises it to 4 during the wait, the comparison below fails
    // and nothing is bound.
    const quint64 closes = closes_;
    auto keying = accessKey();
    const std::optional<QString> key = co_await keying;
    // The second look at server_ covers two overlapping opens: the later one finds the server of
    // the first.
    if (!self || !key || server_ || closes != closes_)
        co_return;

    // bind() throws before the assignment, so a failed open leaves server_ empty and running()
    // false.
    server_ = bind();
    server_->setHandler([this](net::HttpExchange &exchange) { handle(exchange); });
    const QHostAddress bound = server_->serverAddress();
    // A server bound to a wildcard address has no address a guest could type, so the URL names the
    // one found on the network, or loopback when there is none.
    const QString host = bound.isLoopback() ? bound.toString() : lanAddress().value_or(QStringLiteral("127.0.0.1"));
    url_ = QStringLiteral("http://%1:%2/?k=%3").arg(host).arg(server_->serverPort()).arg(*key);
    qCInfo(lcBoothScreen).noquote() << "serving on port" << server_->serverPort();
    emit changed();
}

std::unique_ptr<net::HttpServer> BoothScreen::bind() const
{
    net::HttpServer::Options options;
    // Only GET and HEAD are answered, so no request needs a body.
    options.limits = {.maxHeadBytes = 8 * 1024, .maxBodyBytes = 0};
    options.headTimeout = Milliseconds(10000);
    options.maxConnections = 16;
    auto server = std::make_unique<net::HttpServer>(options, clock_);
    if (server->listen(setup_.bindAddress, setup_.port))
        return server;
    if (server->serverError() != QAbstractSocket::AddressInUseError)
        throw NetworkError(server->errorString());
    // Port 0 lets the system pick a free port; the URL is built from serverPort() and follows it.
    if (!server->listen(setup_.bindAddress, 0))
        throw NetworkError(server->errorString());
    return server;
}

void BoothScreen::close()
{
    ++closes_;
    // Moved out first, so that running() is false and url() empty when listeners of changed()
    // look; the server itself goes last.
    std::unique_ptr<net::HttpServer> server = std::move(server_);
    const bool wasOpen = server || url_;
    url_.reset();
    render_.reset();
    if (wasOpen)
        emit changed();
    server.reset(); // cuts every connection, live streams included
}

QCoro::Task<std::optional<QString>> BoothScreen::accessKey()
{
    // Each co_return hands back a copy: QCoro moves from an lvalue given to co_return.
    if (key_)
        co_return std::optional<QString>(key_);
    QPointer<BoothScreen> self(this);
    CredentialStore &store = host_.credentialStore();
    std::optional<QString> stored;
    bool storeWorks = true;
    try {
        auto reading = store.read(kKeyItem);
        stored = co_await reading;
    } catch (const std::exception &error) {
        storeWorks = false;
        qCWarning(lcBoothScreen, "the key cannot be read (%s); a key for this run only", error.what());
    }
    // The only case that yields no key; open() then stops without touching the object.
    if (!self)
        co_return std::nullopt;
    if (key_) // another open made it meanwhile
        co_return std::optional<QString>(key_);
    // A stored text of another form is treated like a missing one and replaced below.
    if (stored && isAccessKey(*stored)) {
        key_ = stored;
        co_return std::optional<QString>(key_);
    }
    // Set before the write is awaited, so an open that arrives meanwhile takes this key and does
    // not make a second.
    key_ = makeAccessKey();
    // After a failed read nothing is written, as that could replace a good key that is still in
    // the store.
    if (!storeWorks)
        co_return std::optional<QString>(key_);
    // A local copy, because the screen may be destroyed during the write and key_ with it.
    const QString made = *key_;
    try {
        auto writing = store.write(kKeyItem, made);
        co_await writing;
    } catch (const std::exception &error) {
        qCWarning(lcBoothScreen, "the key cannot be kept (%s); it holds for this run only", error.what());
    }
    co_return made;
}

std::optional<QString> BoothScreen::lanAddress() const
{
    return lanAddress(setup_.interfaces ? setup_.interfaces() : interfaceAddresses());
}

QString BoothScreen::page() const
{
    const bool vietnamese = host_.vietnamese();
    BoothScreenPageTexts texts;
    texts.language = vietnamese ? QStringLiteral("vi") : QStringLiteral("en");
    texts.waiting = l10n::tr(QStringLiteral("Waiting for the first photo…"));
    texts.photos = l10n::tr(QStringLiteral("{n} photos"));
    texts.scan = l10n::tr(kScanText);
    if (vietnamese) {
        texts.scanOther = kScanText;
    } else {
        // The English page adds the Vietnamese line; without a table entry scanOther stays empty
        // and the page leaves the line out.
        const auto &table = l10n::viTable();
        const auto found = table.find(kScanText);
        if (found != table.end())
            texts.scanOther = found->second;
    }
    return boothScreenPage(texts);
}

} // namespace lumivare
