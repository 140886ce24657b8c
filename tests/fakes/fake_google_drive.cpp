/*
 * Answers a Drive client's HTTP requests from items held in memory and can break uploads on
 * demand. Each request is logged by handle(), answered by answer(), which checks the access token,
 * and routed by drive() to listing, creating, updating, sharing or resumable upload. An upload
 * lives in a session until its announced length has arrived; finish() then turns it into an item.
 * Faults come in two kinds: putBytes() cuts a body so that only part is kept, while handle() drops
 * the answer after the request took effect. Ids share one counter, so the number in an id gives
 * the order of creation.
 */
#include "fakes/fake_google_drive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace lumivare::testing {

namespace {

const QString kFolderMime = QStringLiteral("application/vnd.google-apps.folder");

// An answer with headers of its own, written out in full.
HttpReply withHeaders(int status, const QByteArray &reason, const QList<QPair<QByteArray, QByteArray>> &headers,
                      const QByteArray &body = {})
{
    // Written by hand because statuses such as 308 need their own reason and headers such as
    // Location or Range. The length is taken from the body, so an empty one announces 0.
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const auto &[name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    if (!body.isEmpty())
        bytes += "Content-Type: application/json\r\n";
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return HttpReply::rawAnswer(bytes);
}

HttpReply driveError(int status, const QString &reason, const QString &message)
{
    // The status stands both in the HTTP answer and as "code" in the body, and the reason sits
    // inside the "errors" list, so a client can tell two answers with the same status apart.
    return HttpReply::json(
        {{"error", QJsonObject{{"code", status},
                               {"message", message},
                               {"errors", QJsonArray{QJsonObject{{"reason", reason}, {"message", message}}}}}}},
        status);
}

HttpReply notFound(const QString &id)
{
    return driveError(404, QStringLiteral("notFound"), QStringLiteral("File not found: ") + id + u'.');
}

// One term of a query: name = '...', mimeType = '...', trashed = false, '...' in parents.
struct Term {
    QString field;
    QString value;
};

QString unescaped(QString text)
{
    // Drops the backslash and keeps the character after it: \' becomes ' and a doubled backslash
    // becomes one. Each match takes both characters, so the second of a pair is not read as a new
    // escape.
    static const QRegularExpression escape(QStringLiteral("\\\\(.)"));
    return text.replace(escape, QStringLiteral("\\1"));
}

// Declared ahead because parseQuery() calls it and stands before its definition.
std::optional<QList<Term>> parseTerms(const QString &q);

// Splits a query of terms joined by "and" with quoted strings (backslash escapes) into its
// terms; none when it does not read. "appProperties has { key='k' and value='v' }" is one term.
std::optional<QList<Term>> parseQuery(QString q)
{
    // The pattern also takes the "and" on either side of the term, so that removing a term leaves
    // no stray joiner. The quoted parts accept escaped quotes.
    static const QRegularExpression property(
        QStringLiteral("(?:^|\\s+and\\s+)appProperties has \\{ key='((?:[^'\\\\]|\\\\.)*)' and "
                       "value='((?:[^'\\\\]|\\\\.)*)' \\}(?:\\s+and\\s+)?"));
    QList<Term> properties;
    // The property terms are cut out first, since parseTerms() splits at spaces and expects three
    // words a term. Each round shortens the text, so the loop ends.
    for (QRegularExpressionMatch match = property.match(q); match.hasMatch(); match = property.match(q)) {
        properties.append(
            {QStringLiteral("appProperties:") + unescaped(match.captured(1)), unescaped(match.captured(2))});
        // Both neighbours' joiners were removed with the match, so one goes back when text remains
        // on both sides: "A and P and B" becomes "A and B", while "P and B" becomes "B".
        const bool inner = match.capturedStart() > 0 && match.capturedEnd() < q.size();
        q.replace(match.capturedStart(), match.capturedLength(), inner ? QStringLiteral(" and ") : QString());
    }
    // An empty rest is a valid query without further terms. parseTerms() would refuse it, as its
    // single term would have no words.
    std::optional<QList<Term>> terms =
        q.trimmed().isEmpty() ? std::optional<QList<Term>>(QList<Term>()) : parseTerms(q.trimmed());
    // Properties alone do not rescue a query: when the rest does not read, the whole query does
    // not.
    if (terms)
        terms->append(properties);
    return terms;
}

std::optional<QList<Term>> parseTerms(const QString &q)
{
    // Starts with one empty term; each word goes into the last one, and "and" opens the next.
    QList<QStringList> tokens{{}};
    QString word;
    bool inQuote = false;
    bool quotedWord = false;
    // A quoted word is stored with a leading quote mark as a sign of its kind. This keeps the
    // value 'and' apart from the joiner, and the flag lets the empty string '' count as a word.
    const auto endWord = [&] {
        if (!word.isEmpty() || quotedWord)
            tokens.last().append((quotedWord ? QStringLiteral("'") : QString()) + word);
        word.clear();
        quotedWord = false;
    };
    for (qsizetype i = 0; i < q.size(); ++i) {
        const QChar c = q[i];
        if (inQuote) {
            // A backslash takes the next character as it is, so \' does not end the quoted string.
            if (c == u'\\' && i + 1 < q.size())
                word += q[++i];
            else if (c == u'\'')
                inQuote = false;
            else
                word += c;
        } else if (c == u'\'') {
            inQuote = quotedWord = true;
        } else if (c.isSpace()) {
            endWord();
            // An "and" with no words before it is dropped. After other words it closes their term:
            // "trashed = false and" leaves three words and starts a new term.
            if (tokens.last().size() == 1 && tokens.last().first() == u"and") {
                tokens.last().clear();
            } else if (tokens.last().size() > 1 && tokens.last().last() == u"and") {
                tokens.last().removeLast();
                tokens.append(QStringList());
            }
        } else {
            word += c;
        }
    }
    // A quote that is never closed makes the query unreadable.
    if (inQuote)
        return std::nullopt;
    // The last word has no space after it, so it is ended here. A trailing "and" stays in its
    // term, which then has four words and is refused below.
    endWord();
    QList<Term> terms;
    // Each term must be three words, such as name = 'x' or 'folder1' in parents. Values need their
    // quotes, except true and false for trashed, which must come without.
    for (const QStringList &term : tokens) {
        if (term.size() != 3)
            return std::nullopt;
        const auto unquoted = [](const QString &token) -> std::optional<QString> {
            if (!token.startsWith(u'\''))
                return std::nullopt;
            return token.mid(1);
        };
        if (term[1] == u"=" && (term[0] == u"name" || term[0] == u"mimeType") && unquoted(term[2]))
            terms.append({term[0], *unquoted(term[2])});
        else if (term[0] == u"trashed" && term[1] == u"=" && (term[2] == u"false" || term[2] == u"true"))
            terms.append({term[0], term[2]});
        else if (term[1] == u"in" && term[2] == u"parents" && unquoted(term[0]))
            terms.append({QStringLiteral("parents"), *unquoted(term[0])});
        else
            return std::nullopt;
    }
    return terms;
}

// Ids are a word and a running number: the order in which items were made.
int serialOf(const FakeGoogleDrive::Item &item)
{
    // "folder12" gives 12. Sorting by this number puts file2 before file10, which sorting the ids
    // as text would not.
    qsizetype digits = 0;
    while (digits < item.id.size() && !item.id[digits].isDigit())
        ++digits;
    return item.id.mid(digits).toInt();
}

} // namespace

bool FakeGoogleDrive::Item::isFolder() const
{
    return mimeType == kFolderMime;
}

// The fixed seed makes random cuts repeat from run to run, even before a test sets its own.
FakeGoogleDrive::FakeGoogleDrive(QObject *parent) : QObject(parent), random_(1)
{
    server_.setHandler([this](const std::shared_ptr<HttpExchange> &exchange) { handle(exchange); });
}

bool FakeGoogleDrive::listen(quint16 port)
{
    return server_.listen(port);
}

QUrl FakeGoogleDrive::address() const
{
    return server_.address();
}

QString FakeGoogleDrive::tokenUrl() const
{
    return server_.address().toString() + QStringLiteral("/token");
}

QString FakeGoogleDrive::newId(const char *prefix)
{
    // One counter serves folders, files, sessions and permissions, so a number is not used twice
    // and the numbers of items can have gaps.
    return QString::fromLatin1(prefix) + QString::number(nextId_++);
}

QString FakeGoogleDrive::addFolder(const QString &name, const std::optional<QString> &parent)
{
    // The parent is taken as given, without a check that it exists. Without a parent the folder
    // lies in none.
    Item folder;
    folder.id = newId("folder");
    folder.name = name;
    folder.mimeType = kFolderMime;
    if (parent)
        folder.parents = {*parent};
    folder.createdTime = QDateTime::currentDateTimeUtc();
    items_.insert(folder.id, folder);
    return folder.id;
}

QString FakeGoogleDrive::addFile(const QString &name, const QString &parent, const QByteArray &content)
{
    Item file;
    file.id = newId("file");
    file.name = name;
    file.mimeType = QStringLiteral("application/octet-stream");
    file.parents = {parent};
    file.content = content;
    file.createdTime = QDateTime::currentDateTimeUtc();
    items_.insert(file.id, file);
    return file.id;
}

void FakeGoogleDrive::trash(const QString &id)
{
    // The check matters because [] would create an empty item for an unknown id. A trashed item
    // stays in the list and is still found by its id.
    if (items_.contains(id))
        items_[id].trashed = true;
}

void FakeGoogleDrive::remove(const QString &id)
{
    // Takes out this one item. Items inside a removed folder stay and keep its id as their parent.
    items_.remove(id);
}

const FakeGoogleDrive::Item *FakeGoogleDrive::item(const QString &id) const
{
    // The pointer leads into items_, so use it before the next insertion or removal. Null means an
    // unknown id.
    const auto found = items_.constFind(id);
    return found == items_.constEnd() ? nullptr : &*found;
}

QList<FakeGoogleDrive::Item> FakeGoogleDrive::named(const QString &name) const
{
    QList<Item> found;
    for (const Item &item : items_)
        if (item.name == name)
            found.append(item);
    // The container's order says nothing about age, so the result is put in order of creation.
    // Trashed items are included.
    std::sort(found.begin(), found.end(), [](const Item &a, const Item &b) { return serialOf(a) < serialOf(b); });
    return found;
}

void FakeGoogleDrive::setRandomDrops(double chance, quint32 seed)
{
    // The chance applies to each upload body with bytes in it; the seed makes the same run of cuts
    // come again.
    dropChance_ = chance;
    random_.seed(seed);
}

QList<HttpRequest> FakeGoogleDrive::requestsTo(const QByteArray &method, const QString &pathStart) const
{
    QList<HttpRequest> found;
    // Searches the full log, which also holds requests whose answers were lost and those sent a
    // second time.
    for (const HttpRequest &request : requests_)
        if (request.method == method && request.path.startsWith(pathStart))
            found.append(request);
    return found;
}

bool FakeGoogleDrive::exists(const std::optional<QString> &id) const
{
    // A trashed item still counts as existing; only a removed one does not. No id gives false.
    return id && items_.contains(*id);
}

void FakeGoogleDrive::setLostAnswers(double chance, quint32 seed)
{
    // Lost answers draw from a generator of their own, so switching them on does not shift where
    // the random cuts fall.
    lostChance_ = chance;
    lostRandom_.seed(seed);
}

QList<FakeGoogleDrive::Item> FakeGoogleDrive::withProperty(const QString &key, const QString &value) const
{
    QList<Item> found;
    // The key is checked as well, because value() gives an empty string for a missing key and
    // would match an empty value.
    for (const Item &item : items_)
        if (item.appProperties.contains(key) && item.appProperties.value(key) == value)
            found.append(item);
    return found;
}

bool FakeGoogleDrive::isStatusQuery(const HttpRequest &request)
{
    return request.method == "PUT" && request.header("content-range").startsWith("bytes */");
}

void FakeGoogleDrive::handle(const std::shared_ptr<HttpExchange> &exchange)
{
    const HttpRequest &request = exchange->request();
    requests_.append(request);
    const bool upload = request.path.startsWith(u"/upload/");
    // Two requests count as the same when method, address, range and body size agree; the content
    // of the body is not compared.
    const QByteArray signature = request.method + ' ' + request.path.toLatin1() + '?' +
                                 request.query.toString(QUrl::FullyEncoded).toLatin1() + ' ' +
                                 request.header("content-range") + ' ' + QByteArray::number(request.body.size());
    // Qt's silent second try of a request whose answer was lost: lost as well.
    if (resend_ && *resend_ == signature) {
        resend_.reset();
        exchange->respond(HttpReply::dropped());
        return;
    }
    // Any other request ends the wait for a repeat, so a later deliberate try with the same
    // signature gets an answer.
    resend_.reset();
    // The answer is worked out before it can be lost, so bytes are stored and files finished even
    // when the client hears nothing. That is the case a client has to recover from by asking for
    // the status.
    HttpReply reply = answer(request);
    // Only whole answers to uploads can be lost. Those already cut by putBytes() or held back keep
    // their own fault.
    if (upload && (reply.fault == HttpReply::Fault::none || reply.fault == HttpReply::Fault::raw) && !reply.holdHead) {
        // The counted losses go first and only hit a PUT with bytes. While they last, no random
        // number is drawn.
        if (request.method == "PUT" && !request.body.isEmpty() && loseByteAnswers > 0) {
            --loseByteAnswers;
            reply = HttpReply::dropped();
        } else if (lostChance_ > 0 && lostRandom_.generateDouble() < lostChance_) {
            reply = HttpReply::dropped();
        }
    }
    // Reached for losses chosen above and for a drop scripted through statusAnswers. A connection
    // broken inside the body is a different fault and is counted in drops_ instead.
    if (upload && reply.fault == HttpReply::Fault::drop) {
        resend_ = signature;
        ++lostAnswers_;
        if (isStatusQuery(request))
            ++lostStatusAnswers_;
    }
    exchange->respond(reply);
}

HttpReply FakeGoogleDrive::answer(const HttpRequest &request)
{
    // The token address comes before the token check, since a client goes there to get its first
    // access token.
    if (request.path == u"/token")
        return token(request);
    // Scripted answers are used up in order and replace the real one before the access token is
    // looked at. When none are left, the query gets the session's true state.
    if (isStatusQuery(request)) {
        ++statusQueries_;
        if (!statusAnswers.isEmpty())
            return statusAnswers.takeFirst();
    }
    const QByteArray authorization = request.header("authorization");
    // The 7 is the length of "Bearer ", space included. Removing a token from accessTokens makes
    // the next request with it fail with 401, as an expired one would.
    if (!authorization.startsWith("Bearer ") || !accessTokens.contains(QString::fromUtf8(authorization.mid(7))))
        return driveError(401, QStringLiteral("authError"), QStringLiteral("Invalid Credentials"));
    // Checked after the token, so 403 means a known token without the needed rights, not an
    // unknown one.
    if (insufficientScope)
        return driveError(403, QStringLiteral("insufficientPermissions"),
                          QStringLiteral("Request had insufficient authentication scopes."));
    return drive(request);
}

HttpReply FakeGoogleDrive::token(const HttpRequest &request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    const auto field = [&](const char *name) {
        return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    };
    if (request.method != "POST" || field("grant_type") != u"refresh_token")
        return HttpReply::json({{"error", "unsupported_grant_type"}}, 400);
    // A refresh token that is not in the set gets the answer of a revoked one, which tells the
    // client to sign in again.
    if (!refreshTokens.contains(field("refresh_token")))
        return HttpReply::json(
            {{"error", "invalid_grant"}, {"error_description", "Token has been expired or revoked."}}, 400);
    // The count makes each access token different: drive-access-1, then drive-access-2. Earlier
    // ones stay valid until they are taken out of the set.
    ++grants;
    const QString access = QStringLiteral("drive-access-%1").arg(grants);
    accessTokens.insert(access);
    return HttpReply::json(
        {{"access_token", access}, {"expires_in", 3599}, {"scope", grantedScope}, {"token_type", "Bearer"}});
}

HttpReply FakeGoogleDrive::drive(const HttpRequest &request)
{
    const QStringList parts = QUrl::fromPercentEncoding(request.path.toLatin1()).split(u'/', Qt::SkipEmptyParts);
    // parts: upload? drive v3 files {id} permissions {permissionId}
    const bool upload = parts.value(0) == u"upload";
    // Without the leading "upload", both kinds of address have the same shape.
    // "/upload/drive/v3/files/file3" and "/drive/v3/files/file3" both leave file3 as the tail.
    const QStringList rest = upload ? parts.mid(1) : parts;
    if (rest.size() < 3 || rest[0] != u"drive" || rest[1] != u"v3" || rest[2] != u"files")
        return driveError(404, QStringLiteral("notFound"), QStringLiteral("No such address."));
    const QStringList tail = rest.mid(3);
    if (upload) {
        const QString session = request.query.queryItemValue(QStringLiteral("upload_id"), QUrl::FullyDecoded);
        // Bytes and status queries name their session and are served before uploadType is checked,
        // so they do not depend on that parameter.
        if (request.method == "PUT" && tail.isEmpty() && !session.isEmpty())
            return putBytes(request, session);
        if (request.query.queryItemValue(QStringLiteral("uploadType")) != u"resumable")
            return driveError(400, QStringLiteral("badRequest"), QStringLiteral("Only resumable uploads."));
        // POST starts a new file, PATCH with an id starts new content for an existing one. Both
        // only open a session; the bytes follow by PUT.
        if (request.method == "POST" && tail.isEmpty())
            return startSession(request, std::nullopt);
        if (request.method == "PATCH" && tail.size() == 1)
            return startSession(request, tail[0]);
        return driveError(400, QStringLiteral("badRequest"), QStringLiteral("Unknown upload request."));
    }
    if (tail.isEmpty()) {
        if (request.method == "GET")
            return query(request);
        if (request.method == "POST")
            return createItem(request);
    } else if (tail.size() == 1) {
        // The lookup here is what lets updateItem() rely on the id being known.
        const Item *found = item(tail[0]);
        if (!found)
            return notFound(tail[0]);
        if (request.method == "GET")
            return itemJson(*found);
        if (request.method == "PATCH")
            return updateItem(request, tail[0]);
    } else if (tail[1] == u"permissions") {
        return permissions(request, tail);
    }
    return driveError(400, QStringLiteral("badRequest"), QStringLiteral("Unknown request."));
}

HttpReply FakeGoogleDrive::itemJson(const Item &item, int status) const
{
    // Content, permissions and appProperties are left out, so a test that needs them looks at the
    // item itself.
    return HttpReply::json({{"id", item.id},
                            {"name", item.name},
                            {"mimeType", item.mimeType},
                            {"trashed", item.trashed},
                            {"parents", QJsonArray::fromStringList(item.parents)},
                            {"createdTime", item.createdTime.toString(Qt::ISODateWithMs)}},
                           status);
}

HttpReply FakeGoogleDrive::startSession(const HttpRequest &request, const std::optional<QString> &replaces)
{
    if (replaces && !items_.contains(*replaces))
        return notFound(*replaces);
    bool lengthOk = false;
    Session session;
    // A missing or unreadable length leaves lengthOk false and is refused. Zero is allowed: such a
    // file is finished by one empty PUT.
    session.length = request.header("x-upload-content-length").toLongLong(&lengthOk);
    session.mimeType = QString::fromUtf8(request.header("x-upload-content-type"));
    if (!lengthOk || session.length < 0 || session.mimeType.isEmpty())
        return driveError(400, QStringLiteral("badRequest"), QStringLiteral("Missing upload headers."));
    const QJsonObject metadata = request.json();
    session.name = metadata.value(u"name").toString();
    // Each parent has to exist when the session starts. The first unknown one ends the request,
    // and no session is stored.
    for (const QJsonValue &parent : metadata.value(u"parents").toArray()) {
        if (!exists(parent.toString()))
            return notFound(parent.toString());
        session.parents.append(parent.toString());
    }
    // A replacement keeps the parents of its file, so only a new file must name one.
    if (!replaces && session.parents.isEmpty())
        return driveError(400, QStringLiteral("badRequest"), QStringLiteral("A parent is needed here."));
    session.replaces = replaces;
    const QJsonObject properties = metadata.value(u"appProperties").toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        session.appProperties.insert(it.key(), it.value().toString());
    const QString id = newId("session");
    sessions_.insert(id, session);
    // The client sends its bytes to this full address. The id in it is the only link to the
    // session.
    const QByteArray location =
        server_.address().toString().toUtf8() + "/upload/drive/v3/files?uploadType=resumable&upload_id=" + id.toUtf8();
    return withHeaders(200, "OK", {{"Location", location}});
}

HttpReply FakeGoogleDrive::sessionReply(const Session &session) const
{
    // A finished session answers with its file each time it is asked: 200 for replaced content,
    // 201 for a new file.
    if (session.fileId)
        return itemJson(items_.value(*session.fileId), session.replaces ? 200 : 201);
    // With nothing received there is no Range header, as a range cannot express zero bytes.
    if (session.received.isEmpty())
        return withHeaders(308, "Resume Incomplete", {});
    // The end of a range is inclusive: after 100 bytes it reads bytes=0-99, and the client goes on
    // at 100.
    return withHeaders(308, "Resume Incomplete",
                       {{"Range", "bytes=0-" + QByteArray::number(session.received.size() - 1)}});
}

HttpReply FakeGoogleDrive::putBytes(const HttpRequest &request, const QString &sessionId)
{
    if (!sessions_.contains(sessionId))
        return driveError(404, QStringLiteral("notFound"), QStringLiteral("No such upload session."));
    // A reference, so that the bytes and the file id added below stay in the stored session.
    Session &session = sessions_[sessionId];
    const QByteArray range = request.header("content-range");
    if (range.startsWith("bytes */"))
        return sessionReply(session);
    // Bytes sent again after the last answer was lost do not make a second file; the client gets
    // the finished one.
    if (session.fileId)
        return sessionReply(session);
    qint64 start = 0;
    if (!range.isEmpty()) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+)$")).match(QString::fromLatin1(range));
        // The total must be the announced length and the span must fit the body. "bytes
        // 100-199/250" needs a session of 250 and exactly 100 bytes, since 199 - 100 + 1 = 100.
        if (!match.hasMatch() || match.captured(3).toLongLong() != session.length ||
            match.captured(2).toLongLong() - match.captured(1).toLongLong() + 1 != request.body.size())
            return driveError(400, QStringLiteral("badContentRange"), QStringLiteral("Bad Content-Range."));
        start = match.captured(1).toLongLong();
    }
    // Bytes are only taken where the stored ones end, so neither a gap nor an overlap can get into
    // the content.
    if (start != session.received.size())
        return driveError(400, QStringLiteral("badContentRange"),
                          QStringLiteral("The range does not continue the upload."));
    if (start + request.body.size() > session.length)
        return driveError(400, QStringLiteral("badContentRange"), QStringLiteral("More bytes than announced."));

    std::optional<qint64> cut;
    // dropAt_ counts from the start of the file, the cut from the start of this body. With dropAt_
    // 150 and a body of 100 bytes from 100 on, the cut is 50 and the session ends at 150. It is
    // cleared, so it strikes once and the resumed upload gets past it.
    if (dropAt_ && *dropAt_ >= start && *dropAt_ < start + request.body.size()) {
        cut = *dropAt_ - start;
        dropAt_.reset();
    } else if (dropChance_ > 0 && !request.body.isEmpty() && random_.generateDouble() < dropChance_) {
        // A cut at the very end takes the whole file and loses only the answer.
        cut = qint64(random_.bounded(quint32(request.body.size()) + 1));
    }
    // The bytes before the cut are kept, so a later status query reports them and the client need
    // not send them again.
    session.received += cut ? request.body.left(*cut) : request.body;
    // Runs before the cut is reported: when the cut lies at the very end, the file exists although
    // the client sees a broken connection.
    if (session.received.size() == session.length)
        finish(session);
    if (cut) {
        ++drops_;
        HttpReply broken = HttpReply::json({{"error", "the connection broke"}});
        broken.fault = HttpReply::Fault::dropInBody;
        return broken;
    }
    // The bytes are already stored and the file may be finished; only the answer is held back.
    if (holdUploadAnswers)
        return sessionReply(session).heldHead();
    return sessionReply(session);
}

void FakeGoogleDrive::finish(Session &session)
{
    Item file;
    // Starting from a copy of the existing item keeps its id, parents, creation time, permissions
    // and older properties. Only a new file gets these afresh.
    if (session.replaces) {
        file = items_.value(*session.replaces);
    } else {
        file.id = newId("file");
        file.parents = session.parents;
        file.createdTime = QDateTime::currentDateTimeUtc();
    }
    // An upload that names no name leaves the present one, so content can be replaced without
    // renaming.
    if (!session.name.isEmpty())
        file.name = session.name;
    // Properties are merged: a key sent again gets the new value, the others stay.
    for (auto it = session.appProperties.cbegin(); it != session.appProperties.cend(); ++it)
        file.appProperties.insert(it.key(), it.value());
    file.mimeType = session.mimeType;
    file.content = session.received;
    items_.insert(file.id, file);
    // The id marks the session as finished. From here on putBytes() takes no more bytes for it.
    session.fileId = file.id;
}

HttpReply FakeGoogleDrive::query(const HttpRequest &request)
{
    const std::optional<QList<Term>> terms =
        parseQuery(request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
    if (!terms)
        return driveError(400, QStringLiteral("invalid"), QStringLiteral("Invalid Value"));
    QJsonArray files;
    QList<Item> all = items_.values();
    // Sorted by age, so that answers do not depend on the order inside the container.
    std::sort(all.begin(), all.end(), [](const Item &a, const Item &b) { return serialOf(a) < serialOf(b); });
    for (const Item &item : std::as_const(all)) {
        bool matches = true;
        // An item must meet each term. Without terms it passes, and trashed items are left out
        // only when the query says trashed = false.
        for (const Term &term : *terms) {
            if (term.field == u"name")
                matches &= item.name == term.value;
            else if (term.field == u"mimeType")
                matches &= item.mimeType == term.value;
            else if (term.field == u"trashed")
                matches &= item.trashed == (term.value == u"true");
            else if (term.field.startsWith(u"appProperties:"))
                matches &= item.appProperties.value(term.field.mid(14)) == term.value &&
                           item.appProperties.contains(term.field.mid(14));
            else
                matches &= item.parents.contains(term.value);
        }
        // Only the id is returned, whatever fields the request asks for; a client that needs more
        // fetches the item.
        if (matches)
            files.append(QJsonObject{{"id", item.id}});
    }
    return HttpReply::json({{"files", files}});
}

HttpReply FakeGoogleDrive::createItem(const HttpRequest &request)
{
    const QJsonObject metadata = request.json();
    Item created;
    created.name = metadata.value(u"name").toString();
    // Without a type the item counts as plain bytes and so as a file, which also decides the
    // prefix of its id below.
    created.mimeType = metadata.value(u"mimeType").toString(QStringLiteral("application/octet-stream"));
    // Unknown parents are refused before anything is stored. Unlike an upload session, this path
    // accepts an item without parents.
    for (const QJsonValue &parent : metadata.value(u"parents").toArray()) {
        if (!exists(parent.toString()))
            return notFound(parent.toString());
        created.parents.append(parent.toString());
    }
    if (created.name.isEmpty())
        return driveError(400, QStringLiteral("required"), QStringLiteral("A name is needed."));
    created.id = newId(created.isFolder() ? "folder" : "file");
    created.createdTime = QDateTime::currentDateTimeUtc();
    items_.insert(created.id, created);
    return itemJson(created);
}

HttpReply FakeGoogleDrive::updateItem(const HttpRequest &request, const QString &id)
{
    const QJsonObject metadata = request.json();
    // The caller has found the id already; with an unknown one [] would add an empty item.
    Item &updated = items_[id];
    // A field is changed only when it is present with the right type, so a request to trash an
    // item keeps its name. Other fields of the request have no effect.
    if (metadata.value(u"name").isString())
        updated.name = metadata.value(u"name").toString();
    if (metadata.value(u"trashed").isBool())
        updated.trashed = metadata.value(u"trashed").toBool();
    return itemJson(updated);
}

HttpReply FakeGoogleDrive::permissions(const HttpRequest &request, const QStringList &parts)
{
    // Checked here because drive() passes permission requests on without looking up the item, and
    // the [] below would create a missing one.
    if (!items_.contains(parts[0]))
        return notFound(parts[0]);
    Item &shared = items_[parts[0]];
    const auto permissionJson = [](const Permission &permission) {
        return QJsonObject{{"id", permission.id}, {"type", permission.type}, {"role", permission.role}};
    };
    if (parts.size() == 2 && request.method == "GET") {
        QJsonArray list;
        for (const Permission &permission : std::as_const(shared.permissions))
            list.append(permissionJson(permission));
        return HttpReply::json({{"permissions", list}});
    }
    if (parts.size() == 2 && request.method == "POST") {
        const QJsonObject body = request.json();
        // The id is drawn before the check, so a refused request uses up a number as well.
        Permission added{newId("perm"), body.value(u"type").toString(), body.value(u"role").toString()};
        if (added.type.isEmpty() || added.role.isEmpty())
            return driveError(400, QStringLiteral("required"), QStringLiteral("Type and role are needed."));
        shared.permissions.append(added);
        return HttpReply::json(permissionJson(added));
    }
    if (parts.size() == 3 && request.method == "DELETE") {
        // Comparing the size before and after tells whether a permission had this id; if none had,
        // the answer is 404.
        const qsizetype before = shared.permissions.size();
        shared.permissions.removeIf([&](const Permission &permission) { return permission.id == parts[2]; });
        if (shared.permissions.size() == before)
            return driveError(404, QStringLiteral("notFound"), QStringLiteral("Permission not found."));
        return HttpReply::text({}, 204);
    }
    return driveError(400, QStringLiteral("badRequest"), QStringLiteral("Unknown permissions request."));
}

} // namespace lumivare::testing
