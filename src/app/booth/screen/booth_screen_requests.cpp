// The customer screen's answers: who is served, what each path gives, the shown photo and the
// one rendering of it that every request shares.
#include "booth/screen/booth_screen.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "booth/screen/access_key.h"
#include "booth/screen/booth_screen_host.h"
#include "booth/screen/booth_screen_log.h"
#include "booth/screen/live_stream.h"
#include "camera/camera_service.h"
#include "engine/pool/background_render.h"
#include "library/library.h"
#include "net/http_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QPromise>

#include <QCoro/QCoroFuture>

namespace lumivare {

namespace {

// Nothing may be cached: the same path gives another state or photo a moment later.
void send(net::HttpExchange &exchange, int status, const QByteArray &contentType, const QByteArray &body)
{
    exchange.respond(status, contentType, body, {{"Cache-Control", "no-store"}});
}

void sendText(net::HttpExchange &exchange, int status, const QByteArray &text)
{
    send(exchange, status, "text/plain", text);
}

// Used only for original files sent in place of a rendering; an extension not listed counts as
// JPEG.
QByteArray imageTypeOf(const QString &path)
{
    const QString extension = fileExtension(path);
    if (extension == QLatin1String(".png"))
        return "image/png";
    if (extension == QLatin1String(".webp"))
        return "image/webp";
    if (extension == QLatin1String(".bmp"))
        return "image/bmp";
    if (extension == QLatin1String(".tif") || extension == QLatin1String(".tiff"))
        return "image/tiff";
    return "image/jpeg";
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading breaks off, so the error is checked to keep
    // a cut-off image from being sent.
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

// The answer to a request whose handling failed, unless one has gone out already.
void answerFailure(net::HttpExchange *exchange, const QString &peer, const QString &error)
{
    // The details stay in the debug log; the peer reads only a general text.
    qCDebug(lcBoothScreen).noquote() << peer + QStringLiteral(": ") + error;
    if (exchange && !exchange->answered())
        sendText(*exchange, 500, "Server error");
}

} // namespace

// Address and key are checked before method and path, so a refused peer gets the same 403 whatever
// it asks for. An exception from an answer made here becomes a 500.
void BoothScreen::handle(net::HttpExchange &exchange)
{
    // The setup can supply a function that replaces the connection's address, and the check below
    // then judges its result.
    const QHostAddress peer = setup_.peer ? setup_.peer(exchange.peerAddress()) : exchange.peerAddress();
    const QString peerText = peer.isNull() ? QStringLiteral("unknown") : peer.toString();
    try {
        if (!isLocal(peer) || !carriesKey(exchange))
            return sendText(exchange, 403, "Forbidden");
        const QByteArray &method = exchange.request().method;
        if (method != "GET" && method != "HEAD")
            return sendText(exchange, 405, "Method not allowed");

        const QByteArray path = exchange.request().path();
        if (path == "/")
            return send(exchange, 200, "text/html; charset=utf-8", page().toUtf8());
        if (path == "/state.json")
            return send(exchange, 200, "application/json", QJsonDocument(state()).toJson(QJsonDocument::Compact));
        if (path == "/latest.jpg") {
            // Not awaited: handle() returns while the photo renders. The exchange may be gone by
            // then, hence the QPointer, and answerLatest() catches its own failures because this
            // try no longer covers them.
            answerLatest(QPointer<net::HttpExchange>(&exchange), peerText);
            return;
        }
        if (path == "/live.mjpg")
            return streamLive(exchange);
        if (path == "/qr.svg") {
            const std::optional<QString> link = shareLink();
            if (!link)
                return sendText(exchange, 404, "No link yet");
            return send(exchange, 200, "image/svg+xml", qrSvg(*link).toUtf8());
        }
        sendText(exchange, 404, "Not found");
    } catch (const std::exception &error) {
        answerFailure(&exchange, peerText, errorText(error));
    }
}

bool BoothScreen::carriesKey(const net::HttpExchange &exchange) const
{
    if (!key_)
        return false;
    const std::optional<QString> given = exchange.request().queryValue(QStringLiteral("k"));
    // The key is plain ASCII, so Latin-1 and UTF-8 give the same bytes for it; UTF-8 keeps foreign
    // characters in the given text distinct.
    return given && matchesAccessKey(given->toUtf8(), key_->toLatin1());
}

std::optional<QString> BoothScreen::shareLink() const
{
    const BoothSessionPtr session = host_.currentBoothSession();
    // A link that exists before the session is finished is held back, both from the state and from
    // the QR code.
    if (!session || !session->finished || !session->shareLink)
        return std::nullopt;
    return session->shareLink;
}

QJsonObject BoothScreen::state() const
{
    // Absent values go out as JSON null, which the page's script tests for. Without a session,
    // shots counts the photos of the whole library.
    const BoothSessionPtr session = host_.currentBoothSession();
    const PhotoPtr shown = shownPhoto();
    const std::optional<int> countdown = host_.shutterCountdown();
    const std::optional<QString> link = shareLink();
    const QJsonValue null(QJsonValue::Null);
    return QJsonObject{
        {QStringLiteral("countdown"), countdown ? QJsonValue(*countdown) : null},
        {QStringLiteral("live"), showingLive()},
        {QStringLiteral("mirror"), host_.mirrorsLiveView()},
        {QStringLiteral("session"), session ? QJsonValue(session->name) : null},
        {QStringLiteral("shots"), session ? session->shots : int(host_.library().photos().size())},
        {QStringLiteral("latestId"), shown ? QJsonValue(boothScreenPhotoId(*shown)) : null},
        {QStringLiteral("shareLink"), link ? QJsonValue(*link) : null},
        {QStringLiteral("finished"), session && session->finished.has_value()},
    };
}

PhotoPtr BoothScreen::newestPhoto() const
{
    PhotoPtr newest;
    for (const PhotoPtr &photo : host_.library().photos()) {
        // Strictly later, so the first of photos with equal times stays; an empty library gives
        // null.
        if (!newest || photo->modified > newest->modified)
            newest = photo;
    }
    return newest;
}

PhotoPtr BoothScreen::shownPhoto() const
{
    if (shows_ == BoothScreenShows::selected) {
        // With nothing selected the newest photo stands in, as it does for the other two choices.
        if (PhotoPtr selected = host_.library().selected())
            return selected;
    }
    return newestPhoto();
}

bool BoothScreen::showingLive() const
{
    if (shows_ != BoothScreenShows::live || !host_.camera().liveViewActive())
        return false;
    const PhotoPtr newest = newestPhoto();
    // A shot 2000 ms old still covers the live view; at 2600 ms the live view is back. Without
    // photos it shows at once.
    return !newest || newest->modified.msecsTo(clock_.now()) > kShotShownFor.count();
}

void BoothScreen::streamLive(net::HttpExchange &exchange)
{
    // Asks the camera and not showingLive(), so a stream is not refused during the 2.5 seconds a
    // new shot is shown.
    if (!host_.camera().liveViewActive())
        return sendText(exchange, 404, "No live view");
    LiveStream::begin(exchange, host_.camera());
}

QCoro::Task<> BoothScreen::answerLatest(QPointer<net::HttpExchange> exchange, QString peer)
{
    try {
        const PhotoPtr photo = shownPhoto();
        if (!photo) {
            sendText(*exchange, 404, "No photo yet");
            co_return;
        }
        // Copied for the fallback; after the first wait this method uses only locals and no
        // member, so the exchange is all it has to check.
        const QString path = photo->path;
        QFuture<QByteArray> rendering = sharedRender(boothScreenPhotoId(*photo), *photo);
        std::optional<QByteArray> jpeg;
        try {
            jpeg = co_await rendering;
        } catch (const std::exception &) {
            // The rendering has said why; the original file stands in.
        }
        // The connection may have closed during the rendering.
        if (!exchange)
            co_return;
        if (jpeg) {
            send(*exchange, 200, "image/jpeg", *jpeg);
            co_return;
        }
        // Read on another thread, so a large original does not hold up the event loop.
        auto reading = runOffThread([path] { return readWhole(path); });
        const QByteArray original = co_await reading;
        if (exchange)
            send(*exchange, 200, imageTypeOf(path), original);
    } catch (const std::exception &error) {
        answerFailure(exchange.data(), peer, errorText(error));
    }
}

QFuture<QByteArray> BoothScreen::sharedRender(const QString &id, const Photo &photo)
{
    // Running or finished, the same look is rendered once: three tablets asking for one id share a
    // single future. Another id replaces the entry, while earlier requests keep the future they
    // already hold.
    if (render_ && render_->id == id)
        return render_->result;
    // Shared with runRender(), which has to settle it even after render_ has moved on to another
    // photo.
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    // Tells apart two renderings of one id: with photos A, B, A the tickets are 1, 2, 3, and a
    // late failure of 1 must not drop entry 3.
    const quint64 ticket = ++nextTicket_;
    render_ = CachedRender{id, ticket, promise->future()};
    runRender(id, ticket, photo.path, photo.adjustments, promise);
    return render_->result;
}

// Takes its arguments by value, because it runs on after the caller has returned and the photo may
// have changed.
QCoro::Task<> BoothScreen::runRender(QString id, quint64 ticket, QString path, Adjustments adjustments,
                                     std::shared_ptr<QPromise<QByteArray>> promise)
{
    QPointer<BoothScreen> self(this);
    std::exception_ptr failure;
    try {
        // A render function in the setup takes the place of the background renderer.
        auto rendering = setup_.render ? setup_.render(path, adjustments, kPreviewSize)
                                       : BackgroundRender::renderPreviewInBackground(path, adjustments, kPreviewSize);
        const QByteArray jpeg = co_await rendering;
        promise->addResult(jpeg);
    } catch (...) {
        // Kept for later, so that success and failure meet at the same finish().
        failure = std::current_exception();
    }
    if (failure) {
        qCDebug(lcBoothScreen).noquote() << QStringLiteral("render failed: ") +
                                                errorText(failure, QStringLiteral("unknown error"));
        // A failed rendering is not kept: the next request of this photo tries again.
        if (self && self->render_ && self->render_->id == id && self->render_->ticket == ticket)
            self->render_.reset();
        promise->setException(failure);
    }
    // Releases all waiting requests, after the result or exception is in place; on an exception
    // answerLatest() turns to the original file.
    promise->finish();
}

} // namespace lumivare
