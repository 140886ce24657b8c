#pragma once
// A Google Drive of our own on 127.0.0.1: resumable upload sessions (308 with "Range"), files,
// folder queries in Drive's query language, folder creation, renames, the trash and
// permissions, and the OAuth 2.0 token endpoint with the refresh-token grant. Tests make it
// drop an upload in the middle of its body, once or at random, lose the answers of upload
// requests that took effect, and fail the questions about a session's state.
//
// Qt sends a request once more by itself when its connection closes before any answer came, so
// an answer lost here is lost for that silent second try as well: otherwise most lost answers
// would never reach the client.

#include "fakes/fake_http_server.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare::testing {

class FakeGoogleDrive : public QObject {
    Q_OBJECT
public:
    struct Permission {
        QString id;
        QString type;
        QString role;
    };

    struct Item {
        QString id;
        QString name;
        QString mimeType;
        QStringList parents;
        bool trashed = false;
        QByteArray content;
        QDateTime createdTime;
        QList<Permission> permissions;
        QMap<QString, QString> appProperties;

        bool isFolder() const;
    };

    explicit FakeGoogleDrive(QObject *parent = nullptr);

    bool listen(quint16 port = 0);
    QUrl address() const;     // the API base address
    QString tokenUrl() const; // the OAuth token endpoint

    // Sign-in: bearer tokens that Drive accepts, refresh tokens that the token endpoint turns
    // into new access tokens (others answer "invalid_grant"), and the scope it reports.
    QSet<QString> accessTokens{QStringLiteral("drive-access")};
    QSet<QString> refreshTokens;
    QString grantedScope = QStringLiteral("https://www.googleapis.com/auth/drive.file");
    bool insufficientScope = false; // every Drive call answers 403 "insufficientPermissions"
    int grants = 0;

    QString addFolder(const QString &name, const std::optional<QString> &parent = {});
    QString addFile(const QString &name, const QString &parent, const QByteArray &content);
    void trash(const QString &id);
    void remove(const QString &id);
    const Item *item(const QString &id) const;
    // Items of the name (trashed ones too), in the order they were made.
    QList<Item> named(const QString &name) const;
    const QMap<QString, Item> &items() const { return items_; }

    // The next upload request keeps this many bytes of the file (counted from byte 0) and
    // its connection drops before a full answer.
    void dropUploadAt(qint64 bytes) { dropAt_ = bytes; }
    // Every upload request with a body is cut at a random point with this chance (at its end:
    // the file is complete and only the answer is lost).
    void setRandomDrops(double chance, quint32 seed);
    int drops() const { return drops_; }
    // The answer to the upload request that completes a file is held back (the file is kept):
    // the client sees no answer until its time limit.
    bool holdUploadAnswers = false;
    int heldAnswers() const { return server_.heldHeads(); }
    // Every upload request (session start, bytes, state question) takes effect as usual, but its
    // answer is lost with this chance: the connection closes without one.
    void setLostAnswers(double chance, quint32 seed);
    int lostAnswers() const { return lostAnswers_; }
    int lostStatusAnswers() const { return lostStatusAnswers_; }
    // The answers to the next requests that carry a file's bytes are lost (the bytes are kept).
    int loseByteAnswers = 0;
    // The next questions about a session's state ("bytes */length") get these answers, in order,
    // in place of the true one (HttpReply::dropped() loses it).
    QList<HttpReply> statusAnswers;
    int statusQueries() const { return statusQueries_; }
    // Forgets every upload session: Drive answers 404 for them from now on.
    void forgetSessions() { sessions_.clear(); }
    // Files that carry the upload key under the appProperties key, trashed ones too.
    QList<Item> withProperty(const QString &key, const QString &value) const;

    // Every request, in order of arrival.
    const QList<HttpRequest> &requests() const { return requests_; }
    QList<HttpRequest> requestsTo(const QByteArray &method, const QString &pathStart) const;
    void clearRequests() { requests_.clear(); }

private:
    struct Session {
        QString name;
        QStringList parents;
        QString mimeType;
        qint64 length = 0;
        QByteArray received;
        std::optional<QString> replaces;
        std::optional<QString> fileId; // once complete
        QMap<QString, QString> appProperties;
    };

    void handle(const std::shared_ptr<HttpExchange> &exchange);
    HttpReply token(const HttpRequest &request);
    HttpReply drive(const HttpRequest &request);
    HttpReply startSession(const HttpRequest &request, const std::optional<QString> &replaces);
    HttpReply putBytes(const HttpRequest &request, const QString &sessionId);
    void finish(Session &session); // stores the received file
    HttpReply query(const HttpRequest &request);
    HttpReply createItem(const HttpRequest &request);
    HttpReply updateItem(const HttpRequest &request, const QString &id);
    HttpReply permissions(const HttpRequest &request, const QStringList &parts);
    HttpReply itemJson(const Item &item, int status = 200) const;
    HttpReply sessionReply(const Session &session) const;
    QString newId(const char *prefix);
    bool exists(const std::optional<QString> &id) const;
    HttpReply answer(const HttpRequest &request);
    static bool isStatusQuery(const HttpRequest &request);

    FakeHttpServer server_;
    QMap<QString, Item> items_;
    QMap<QString, Session> sessions_;
    QList<HttpRequest> requests_;
    std::optional<qint64> dropAt_;
    double dropChance_ = 0;
    QRandomGenerator random_;
    int drops_ = 0;
    int nextId_ = 1;
    double lostChance_ = 0;
    QRandomGenerator lostRandom_;
    int lostAnswers_ = 0;
    int lostStatusAnswers_ = 0;
    int statusQueries_ = 0;
    std::optional<QByteArray> resend_; // the request whose answer was just lost, as Qt sends it again
};

} // namespace lumivare::testing
