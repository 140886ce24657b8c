#include "fakes/fake_update_site.h"

#include <QJsonDocument>

namespace lumivare::testing {

FakeUpdateSite::FakeUpdateSite(QObject *parent) : QObject(parent)
{
    server_.setHandler([this](const std::shared_ptr<HttpExchange> &exchange) { answer(exchange); });
}

bool FakeUpdateSite::listen()
{
    return server_.listen();
}

QUrl FakeUpdateSite::documentUrl() const
{
    return fileUrl(QStringLiteral("/version.json"));
}

QUrl FakeUpdateSite::fileUrl(const QString &path) const
{
    return QUrl(server_.address().toString() + path);
}

void FakeUpdateSite::setDocument(const QJsonObject &document, int status)
{
    document_ = HttpReply::json(document, status);
}

void FakeUpdateSite::setDocumentText(const QByteArray &text)
{
    document_ = HttpReply::text(text);
}

void FakeUpdateSite::setFile(const QString &path, const QByteArray &bytes, Stall stall)
{
    files_.insert(path, File{bytes, stall});
}

void FakeUpdateSite::answer(const std::shared_ptr<HttpExchange> &exchange)
{
    const QString path = exchange->request().path;
    requests_[path] += 1;
    if (exchange->request().method != "GET") {
        exchange->respond(HttpReply::error(405, QStringLiteral("only GET")));
        return;
    }
    if (path == u"/version.json") {
        exchange->respond(document_);
        return;
    }
    const auto file = files_.find(path);
    if (file == files_.end()) {
        exchange->respond(HttpReply::error(404, QStringLiteral("no such file")));
        return;
    }
    HttpReply reply = HttpReply::text(file->bytes, 200, "application/gzip");
    if (file->stall == Stall::beforeHead)
        reply.heldHead();
    else if (file->stall == Stall::inBody)
        reply.heldBody();
    exchange->respond(reply);
}

} // namespace lumivare::testing
