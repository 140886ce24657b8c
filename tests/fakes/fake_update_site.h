#pragma once

#include "fakes/fake_http_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

namespace lumivare::testing {

// The maker's web site on 127.0.0.1: "/version.json" and update archives under "/files/".
// Each can stall before its head or in the middle of its body until the test releases it.
class FakeUpdateSite : public QObject {
    Q_OBJECT
public:
    enum class Stall { none, beforeHead, inBody };

    explicit FakeUpdateSite(QObject *parent = nullptr);

    bool listen();
    QUrl documentUrl() const;                // http://127.0.0.1:port/version.json
    QUrl fileUrl(const QString &path) const; // http://127.0.0.1:port + path

    // The document served; a status other than 200 answers with that status.
    void setDocument(const QJsonObject &document, int status = 200);
    void setDocumentText(const QByteArray &text);
    // Serves the bytes at the path (percent-encoded, as requested).
    void setFile(const QString &path, const QByteArray &bytes, Stall stall = Stall::none);

    // How many requests asked for the path.
    int requestsFor(const QString &path) const { return requests_.value(path); }

    FakeHttpServer &server() { return server_; }

private:
    void answer(const std::shared_ptr<HttpExchange> &exchange);

    struct File {
        QByteArray bytes;
        Stall stall = Stall::none;
    };

    FakeHttpServer server_;
    HttpReply document_ = HttpReply::error(404, QStringLiteral("no document yet"));
    QMap<QString, File> files_;
    QMap<QString, int> requests_;
};

} // namespace lumivare::testing
