/*
 * Exercises the client's uploads without the queue, checking both what the fake stored and which
 * requests reached it. A POST opens a session for a new file and a PATCH one for a replacement;
 * the bytes follow by PUT, and after a cut an empty PUT asks how much has arrived. Hooks can
 * change the target folder, and failures reach the caller as exceptions. The time limits run on
 * the manual clock, so those tests wait until a server is holding the request before they move it.
 * Answer checking and file types are tested directly at the end.
 */
#include "drive_rest_fixture.h"

#include "cloud/drive/drive_errors.h"
#include "cloud/drive_rest/drive_mime.h"
#include "cloud/http_exchange.h"

#include <vector>

namespace lumivare::testing {
namespace {

// Content in which a resume at a wrong offset shows up. The product alone would repeat every 256
// bytes; adding i / 251 shifts the pattern, so byte 0 is 0 but byte 256 is 1, and byte 1 is 239.
QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919 + i / 251) & 0xff);
    return bytes;
}

class UploadTest : public DriveRestTest {
protected:
    // The target is optional because a replacement can name its file by id alone. The progress
    // callback writes into the fixture, so a job must not outlive the test.
    DriveUploadJob job(const QString &path, std::optional<DriveTarget> target)
    {
        DriveUploadJob made;
        made.path = path;
        made.target = std::move(target);
        made.progress = [this](double fraction) { progress.push_back(fraction); };
        return made;
    }

    static DriveTarget kioskTarget(const QString &originals)
    {
        DriveTarget target;
        target.account = QStringLiteral("kiosk");
        target.route = QStringLiteral("order-1");
        target.originals = originals;
        return target;
    }

    std::vector<double> progress;
};

// Where the fake cuts the connection, counted in bytes of the file, and the Content-Range expected
// on the send that follows.
struct DropCase {
    qint64 dropAt;
    QByteArray resumedRange; // empty: the second send starts again at byte 0
};

class UploadDropTest : public UploadTest, public ::testing::WithParamInterface<DropCase> {};

// Three PUTs are expected: the one that is cut, the question, and the rest. With a cut at
// 2,000,000 of 5,242,880 bytes the last one carries 3,242,880 bytes. With a cut at 0 it carries
// the whole file and no range.
TEST_P(UploadDropTest, ResumesAtTheOffsetDriveReportsAndStoresTheSameBytes)
{
    const qint64 length = 5 * 1024 * 1024;
    const QByteArray content = patterned(length);
    const QString parent = drive.addFolder(QStringLiteral("order-1 originals"));
    drive.dropUploadAt(GetParam().dropAt);

    const std::optional<QString> id =
        await(client->upload(job(write(QStringLiteral("shot.JPG"), content), kioskTarget(parent))));

    ASSERT_TRUE(id);
    const FakeGoogleDrive::Item *stored = drive.item(*id);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->content == content);
    EXPECT_EQ(stored->name, "shot.JPG");
    EXPECT_EQ(stored->mimeType, "image/jpeg");
    EXPECT_EQ(stored->parents, QStringList{parent});
    EXPECT_EQ(drive.drops(), 1);

    const QList<HttpRequest> puts = drive.requestsTo("PUT", QStringLiteral("/upload/drive/v3/files"));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(puts.size(), 3);
    EXPECT_FALSE(puts[0].hasHeader("content-range"));
    // The star in place of a range marks a question about the session's state; only the total
    // length is given and no bytes are sent.
    EXPECT_EQ(puts[1].header("content-range"), "bytes */" + QByteArray::number(length));
    EXPECT_TRUE(puts[1].body.isEmpty());
    EXPECT_EQ(puts[2].header("content-range"), GetParam().resumedRange);
    EXPECT_EQ(puts[2].body.size(), length - GetParam().dropAt);
    ASSERT_FALSE(progress.empty());
    // Progress must end at exactly 1.0 although the file went up in two parts.
    EXPECT_EQ(progress.back(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Drops, UploadDropTest,
                         ::testing::Values(DropCase{2'000'000, "bytes 2000000-5242879/5242880"},
                                           DropCase{0, QByteArray()}));

// With a chance of 1.0 each send is cut, so the client has to give up by its own limit.
TEST_F(UploadTest, AnUploadThatKeepsDroppingFailsAfterFiveSends)
{
    const QString parent = drive.addFolder(QStringLiteral("originals"));
    drive.setRandomDrops(1.0, 7);

    EXPECT_THROW(
        {
            try {
                await(client->upload(job(write(QStringLiteral("a.png"), patterned(4000)), kioskTarget(parent))));
            } catch (const DriveHttpError &e) {
                EXPECT_EQ(e.message(), "Drive kept dropping the upload");
                // Thrown again so that EXPECT_THROW still sees the type; the message can only be
                // read in here.
                throw;
            }
        },
        DriveHttpError);
    // One drop for each permitted send: the client neither stops early nor tries once more.
    EXPECT_EQ(drive.drops(), DriveRestClient::kSendAttempts);
}

// The PATCH finds no such file, so the client falls back to creating one. Since the job is marked
// as edited, the new file belongs in the target's edited folder.
TEST_F(UploadTest, AReplaceWhoseEarlierFileIsGoneCreatesANewFile)
{
    const QString parent = drive.addFolder(QStringLiteral("edited"));
    // A folder that does not exist, so choosing originals by mistake could not pass unnoticed.
    DriveTarget target = kioskTarget(QStringLiteral("unused"));
    target.edited = parent;
    DriveUploadJob replacing = job(write(QStringLiteral("edit.jpg"), "new edit"), target);
    replacing.edited = true;
    replacing.replaceId = QStringLiteral("file-deleted-long-ago");

    const std::optional<QString> id = await(client->upload(std::move(replacing)));

    ASSERT_TRUE(id);
    EXPECT_EQ(drive.item(*id)->parents, QStringList{parent});
    EXPECT_EQ(drive.item(*id)->content, "new edit");
    EXPECT_EQ(drive.requestsTo("PATCH", QStringLiteral("/upload/drive/v3/files/file-deleted-long-ago")).size(), 1);
}

// No target is given: the id alone says which file receives the bytes, and the absence of a POST
// shows that nothing new was created.
TEST_F(UploadTest, AReplaceOfAnExistingFileKeepsItsId)
{
    const QString parent = drive.addFolder(QStringLiteral("edited"));
    const QString earlier = drive.addFile(QStringLiteral("edit.jpg"), parent, "old edit");
    DriveUploadJob replacing = job(write(QStringLiteral("edit.jpg"), "new edit"), std::nullopt);
    replacing.replaceId = earlier;

    EXPECT_EQ(await(client->upload(std::move(replacing))), earlier);
    EXPECT_EQ(drive.item(earlier)->content, "new edit");
    EXPECT_EQ(drive.requestsTo("POST", QStringLiteral("/upload")).size(), 0);
}

// The order's folder was deleted: the backend is asked once for new folders.
TEST_F(UploadTest, ACreateIntoAGoneFolderFollowsTheBackendsNewFolders)
{
    const QString moved = drive.addFolder(QStringLiteral("new originals"));
    std::vector<bool> asked;
    DriveQueueHooks hooks;
    // Called once before the create with false, and again with true after Drive reports the folder
    // as missing. The target it returns is the one used next, so only the second call leads to the
    // new folder.
    hooks.relocated = [&](DriveTarget target, bool missing) -> QCoro::Task<DriveTarget> {
        asked.push_back(missing);
        if (missing)
            target.originals = moved;
        co_return target;
    };
    client->setHooks(std::move(hooks));

    const std::optional<QString> id =
        await(client->upload(job(write(QStringLiteral("b.jpg"), "bytes"), kioskTarget(QStringLiteral("folder-gone")))));

    ASSERT_TRUE(id);
    EXPECT_EQ(drive.item(*id)->parents, QStringList{moved});
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

// The hook returns the same folder both times. A second create would fail in the same way, so the
// client sends only one and passes Drive's 404 on to the caller.
TEST_F(UploadTest, ACreateIntoAGoneFolderFailsWhenTheBackendKnowsNoNewOne)
{
    int asked = 0;
    DriveQueueHooks hooks;
    hooks.relocated = [&](DriveTarget target, bool) -> QCoro::Task<DriveTarget> {
        ++asked;
        co_return target;
    };
    client->setHooks(std::move(hooks));

    try {
        await(client->upload(job(write(QStringLiteral("b.jpg"), "bytes"), kioskTarget(QStringLiteral("folder-gone")))));
        FAIL() << "the upload passed";
    } catch (const DriveHttpError &e) {
        EXPECT_TRUE(e.message().startsWith("Drive 404: ")) << e.message().toStdString();
    }
    // The usual question before the create, and the one after the 404.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(drive.requestsTo("POST", QStringLiteral("/upload")).size(), 1);
}

// The bytes went up but the answer never came: the 600 s limit of the upload (not the 60 s of
// other requests) ends the wait, and Drive's status answer gives the id.
TEST_F(UploadTest, ALostUploadAnswerEndsAfterSixHundredSecondsAndDriveIsAsked)
{
    using namespace std::chrono_literals;
    const QString parent = drive.addFolder(QStringLiteral("originals"));
    drive.holdUploadAnswers = true;

    QCoro::Task<std::optional<QString>> uploading =
        client->upload(job(write(QStringLiteral("d.mov"), patterned(10'000)), kioskTarget(parent)));
    // The clock may move only once the answer is being held; earlier, the bytes might still be on
    // their way when the time jumps.
    ASSERT_TRUE(processEventsUntil([&] { return drive.heldAnswers() == 1; }));
    // Goes to 61 s, just past the limit of ordinary requests. Draining the events then gives a
    // wrong timeout the chance to show itself as a second PUT.
    clock.advance(DriveHttp::kRequestLimit + 1s);
    drainEvents();
    EXPECT_EQ(drive.requestsTo("PUT", QStringLiteral("/upload")).size(), 1);
    // Must be lifted before the next jump, so that the question the client asks after its timeout
    // gets an answer.
    drive.holdUploadAnswers = false;
    // Adds 540 s to the 61 s already passed, which makes 601 s and crosses the 600 s limit.
    clock.advance(DriveHttp::kStreamLimit - DriveHttp::kRequestLimit);

    const std::optional<QString> id = await(std::move(uploading));
    ASSERT_TRUE(id);
    EXPECT_EQ(drive.item(*id)->mimeType, "video/quicktime");
    const QList<HttpRequest> puts = drive.requestsTo("PUT", QStringLiteral("/upload"));
    ASSERT_EQ(puts.size(), 2);
    // The second PUT is the question about the state, so the 10,000 bytes are not sent twice.
    EXPECT_EQ(puts[1].header("content-range"), "bytes */10000");
}

TEST_F(UploadTest, AnyOtherRequestGivesUpAfterSixtySeconds)
{
    using namespace std::chrono_literals;
    FakeHttpServer silent;
    ASSERT_TRUE(silent.listen());
    // Accepts the request but holds back even the head of the answer, so that only the client's
    // time limit can end the wait.
    silent.setHandler([](const std::shared_ptr<HttpExchange> &exchange) { exchange->respond(HttpReply().heldHead()); });
    // A separate client, because the one from the fixture talks to the fake Drive. It shares the
    // manual clock, which is what lets the test trigger the timeout.
    DriveRestClient quiet(clock, DriveRestSettings{silent.address().toString(), {}}, &network);
    DriveTokens tokens;
    tokens.token = [](std::optional<QString>) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("t"); };
    quiet.bind(std::move(tokens));

    QCoro::Task<bool> asking = quiet.exists(QStringLiteral("item-1"));
    ASSERT_TRUE(processEventsUntil([&] { return silent.heldHeads() == 1; }));
    // Exactly the limit, with no extra second: reaching it is enough to give up.
    clock.advance(DriveHttp::kRequestLimit);
    try {
        await(std::move(asking));
        FAIL() << "the request passed";
    } catch (const TransportFailure &e) {
        EXPECT_EQ(e.kind(), TransportFailureKind::timeout);
        EXPECT_TRUE(e.message().startsWith("Drive did not answer in time")) << e.message().toStdString();
    }
}

// The bytes and the bearer token go only to a web address.
TEST_F(UploadTest, AnUploadAddressThatIsNoWebAddressIsRefusedBeforeAnyByteGoes)
{
    FakeHttpServer sessions;
    ASSERT_TRUE(sessions.listen());
    std::vector<HttpRequest> asked;
    // Records each request and answers with a session address of the file scheme, which the client
    // must turn down.
    sessions.setHandler([&](const std::shared_ptr<HttpExchange> &exchange) {
        asked.push_back(exchange->request());
        exchange->respond(HttpReply::rawAnswer(
            "HTTP/1.1 200 OK\r\nLocation: file:///tmp/lumivare-upload\r\nContent-Length: 0\r\n\r\n"));
    });
    DriveRestClient plain(clock, DriveRestSettings{sessions.address().toString(), {}}, &network);
    DriveTokens tokens;
    tokens.token = [](std::optional<QString>) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("t"); };
    plain.bind(std::move(tokens));

    try {
        await(plain.upload(job(write(QStringLiteral("e.jpg"), "bytes"), kioskTarget(QStringLiteral("folder")))));
        FAIL() << "the upload passed";
    } catch (const DriveHttpError &e) {
        EXPECT_EQ(e.message(), "Drive gave an upload address that is not a web address");
    }
    // Only the POST that asks for a session arrived, so neither the content nor another request
    // followed the refused address.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
}

// Three ways to lack permission: no token at all, a token that Drive rejects, and an accepted
// token whose rights do not suffice.
enum class Refusal { noToken, refusedToken, insufficientScope };

class UploadAuthTest : public UploadTest, public ::testing::WithParamInterface<Refusal> {};

// All three end in the same exception but differ in their side effects, which the checks after the
// throw tell apart.
TEST_P(UploadAuthTest, NeedsAuthorisation)
{
    const QString parent = drive.addFolder(QStringLiteral("originals"));
    if (GetParam() == Refusal::noToken)
        token.reset();
    if (GetParam() == Refusal::refusedToken)
        token = QStringLiteral("expired");
    drive.insufficientScope = GetParam() == Refusal::insufficientScope;

    EXPECT_THROW(await(client->upload(job(write(QStringLiteral("c.jpg"), "x"), kioskTarget(parent)))), DriveAuthNeeded);
    // Only a rejected token is forgotten, and only once. Missing rights do not make the token
    // itself invalid, and without a token there is nothing to forget.
    EXPECT_EQ(forgotten, GetParam() == Refusal::refusedToken ? 1 : 0);
    if (GetParam() == Refusal::noToken) {
        // Without a token the client has to stop before it contacts Drive at all.
        EXPECT_TRUE(drive.requests().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, UploadAuthTest,
                         ::testing::Values(Refusal::noToken, Refusal::refusedToken, Refusal::insufficientScope));

// Calls the check directly with made-up answers. Of a body of 300 characters only the first 200
// reach the message, which keeps the error short.
TEST_F(UploadTest, OtherFailuresCarryDrivesStatusAndAShortBody)
{
    const DriveAnswer answer{500, QByteArray(300, 'x'), {}};
    try {
        checkDriveAnswer(answer, {});
        FAIL() << "a 500 passed";
    } catch (const DriveHttpError &e) {
        EXPECT_EQ(e.message(), "Drive 500: " + QString(200, u'x'));
    }
    // A 403 can also mean too many requests; with this body it has to surface as an HTTP failure
    // and not as a need to sign in.
    EXPECT_THROW(checkDriveAnswer({403, "rate limit exceeded", {}}, {}), DriveHttpError);
    EXPECT_NO_THROW(checkDriveAnswer({204, {}, {}}, {}));
}

// The extension is matched regardless of case. Unlisted extensions such as heic, and names without
// one, get the general binary type.
TEST(DriveMimeTest, TypesByExtension)
{
    const std::vector<std::pair<QString, QString>> cases{{"a.jpeg", "image/jpeg"},
                                                         {"a.PNG", "image/png"},
                                                         {"a.tif", "image/tiff"},
                                                         {"a.webp", "image/webp"},
                                                         {"a.RAF", "image/x-fuji-raf"},
                                                         {"a.mp4", "video/mp4"},
                                                         {"a.mov", "video/quicktime"},
                                                         {"a.heic", "application/octet-stream"},
                                                         {"noextension", "application/octet-stream"}};
    for (const auto &[path, mime] : cases)
        EXPECT_EQ(driveMimeType(path), mime) << path.toStdString();
}

} // namespace
} // namespace lumivare::testing
