/*
 * Checks what the booth screen answers over HTTP: who is let in, which paths exist, what the state
 * document says, and which photo or QR code comes back. The tests set the rig's fakes (host
 * fields, library, clock, render script, peer address) and then fetch, so an answer shows the
 * state at the time of the request. started() has to come before the first fetch, because the port
 * and the key are read from the running screen. The scripted renderer puts the photo's path in the
 * body, which lets a test tell which photo was rendered.
 */
#include "screen_rig.h"

#include "engine/model/fnv_hash.h"
#include "support/log_capture.h"
#include "support/raw_client.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumivare::testing {
namespace {

using ScreenRequests = ScreenRig;

TEST_F(ScreenRequests, AnswerByPeerKeyMethodAndPath)
{
    started();
    const struct {
        QByteArray method;
        QString path;
        std::optional<QString> peer; // none: the connection's own, 127.0.0.1
        bool withKey;
        int status;
        QByteArray type;
        QByteArray body; // empty: not compared
    } cases[] = {
        {"GET", "/", std::nullopt, true, 200, "text/html; charset=utf-8", {}},
        {"GET", "/", "192.168.1.20", true, 200, "text/html; charset=utf-8", {}},
        {"GET", "/", "192.168.1.20", false, 403, "text/plain", "Forbidden"},
        {"GET", "/state.json?k=00000000000000000000000000000000", "192.168.1.20", false, 403, "text/plain",
         "Forbidden"},
        {"GET", "/", "8.8.8.8", true, 403, "text/plain", "Forbidden"},
        {"GET", "/", "::ffff:8.8.8.8", true, 403, "text/plain", "Forbidden"},
        {"GET", "/", "::ffff:10.0.0.7", true, 200, "text/html; charset=utf-8", {}},
        {"GET", "/", "fe80::1", true, 200, "text/html; charset=utf-8", {}},
        {"POST", "/", "192.168.1.20", true, 405, "text/plain", "Method not allowed"},
        {"PUT", "/state.json", std::nullopt, true, 405, "text/plain", "Method not allowed"},
        {"POST", "/", "8.8.8.8", true, 403, "text/plain", "Forbidden"},
        {"GET", "/nope", std::nullopt, true, 404, "text/plain", "Not found"},
        {"GET", "/state.json/", std::nullopt, true, 404, "text/plain", "Not found"},
        {"GET", "/latest.jpg", std::nullopt, true, 404, "text/plain", "No photo yet"},
        {"GET", "/latest.jpg?x=1", std::nullopt, true, 404, "text/plain", "No photo yet"},
        {"GET", "/live.mjpg", std::nullopt, true, 404, "text/plain", "No live view"},
        {"GET", "/qr.svg", std::nullopt, true, 404, "text/plain", "No link yet"},
        {"GET", "/state.json", std::nullopt, true, 200, "application/json", {}},
        {"HEAD", "/state.json", std::nullopt, true, 200, "application/json", {}},
    };
    // Fetched before the loop, while peer_ is still unset, as the length that the HEAD row must
    // announce. This holds because no row changes the host or the library, so the document stays
    // the same size.
    const QByteArray stateBody = fetch("/state.json").body;
    for (const auto &c : cases) {
        SCOPED_TRACE((c.method + " " + c.path + " from " + c.peer.value_or("127.0.0.1")).toStdString());
        // The rig's peer callback reads peer_ when the screen asks for it, so it must be set
        // before the fetch. With nullopt the callback passes on the connection's real address.
        peer_ = c.peer ? std::optional<QHostAddress>(QHostAddress(*c.peer)) : std::nullopt;
        const Answer answer = fetch(c.path, c.method, c.withKey);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.header("content-type"), c.type);
        EXPECT_EQ(answer.header("cache-control"), "no-store");
        if (!c.body.isEmpty()) {
            EXPECT_EQ(answer.body, c.body);
        }
        if (c.method == "HEAD") {
            EXPECT_TRUE(answer.body.isEmpty());
            EXPECT_EQ(answer.header("content-length").toLongLong(), stateBody.size()) << "the head of the GET answer";
        } else {
            EXPECT_EQ(answer.header("content-length").toLongLong(), answer.body.size());
        }
    }
}

TEST_F(ScreenRequests, AnOversizedOrSlowRequestHeadIsCut)
{
    started();
    // Ends after the Host line without the blank line that closes a request head, so on its own it
    // stays unfinished. The first client completes it with a large cookie, the second never does.
    const QByteArray start = "GET /state.json?k=" + key().toLatin1() + " HTTP/1.1\r\nHost: screen\r\n";
    RawClient oversized(screen().port());
    // The cookie's value alone is 8192 bytes, so with the request line and the other headers the
    // head is certainly longer than 8 KiB.
    oversized.send(start + "Cookie: " + QByteArray(8 * 1024, 'c') + "\r\n\r\n");
    ASSERT_TRUE(oversized.waitClosed());
    EXPECT_TRUE(oversized.received().startsWith("HTTP/1.1 431 ")) << oversized.received().left(60).toStdString();

    RawClient slow(screen().port());
    slow.send(start);
    drainEvents(20); // the screen has taken the connection and started its clock
    // The limit runs on the manual clock, so it can be tested to the millisecond: at 9999 ms the
    // connection is still open, at 10000 ms it is answered with 408 and closed.
    clock_.advance(Milliseconds(9999));
    drainEvents();
    EXPECT_FALSE(slow.closed());
    clock_.advance(Milliseconds(1));
    ASSERT_TRUE(slow.waitClosed());
    EXPECT_TRUE(slow.received().startsWith("HTTP/1.1 408 ")) << slow.received().left(60).toStdString();
}

TEST_F(ScreenRequests, TheFailedRequestIsLoggedWithItsPeer)
{
    LogCapture log;
    started();
    // The session must be finished, since an unfinished one gives 404 before any QR code is made.
    // 5000 characters are more than a QR code can hold, so the failure comes from the encoding.
    host_.session = session("s", 1, true, QString(5000, QLatin1Char('x'))); // too long for a QR code
    peer_ = QHostAddress("10.1.2.3");
    const Answer answer = fetch("/qr.svg");
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(log.matching("[booth screen] 10.1.2.3: The text is too long for a QR code").size(), 1)
        << log.lines().join('\n').toStdString();
}

TEST_F(ScreenRequests, TheStateDocumentHasExactlyItsKeys)
{
    started();
    QJsonObject state = QJsonDocument::fromJson(fetch("/state.json").body).object();
    // Comparing the whole object makes an added key fail as well as a missing one. The values that
    // do not exist yet are null, not left out.
    EXPECT_EQ(state, (QJsonObject{{"countdown", QJsonValue::Null},
                                  {"live", false},
                                  {"mirror", false},
                                  {"session", QJsonValue::Null},
                                  {"shots", 0},
                                  {"latestId", QJsonValue::Null},
                                  {"shareLink", QJsonValue::Null},
                                  {"finished", false}}));

    const PhotoPtr first = addShot("a.jpg");
    addShot("b.jpg");
    host_.countdown = 3;
    host_.mirror = true;
    // Seven shots against two photos in the library, so the two possible sources of "shots" cannot
    // be confused. The session has a link but is not finished, which is the case where the link
    // must stay hidden.
    host_.session = session("2026-01-01 09.00 – Anna", 7, false, QStringLiteral("https://drive.example/early"));
    state = QJsonDocument::fromJson(fetch("/state.json").body).object();
    EXPECT_EQ(state.value("countdown"), 3);
    EXPECT_EQ(state.value("mirror"), true);
    EXPECT_EQ(state.value("session"), QStringLiteral("2026-01-01 09.00 – Anna"));
    EXPECT_EQ(state.value("shots"), 7) << "the session's count, not the library's";
    EXPECT_EQ(state.value("shareLink"), QJsonValue::Null) << "a link shows once the session is finished";
    EXPECT_EQ(state.value("finished"), false);

    host_.session = session("done", 2, true, QStringLiteral("https://drive.example/f"));
    state = QJsonDocument::fromJson(fetch("/state.json").body).object();
    EXPECT_EQ(state.value("shareLink"), QStringLiteral("https://drive.example/f"));
    EXPECT_EQ(state.value("finished"), true);

    host_.session = nullptr;
    // Asks the screen directly instead of over HTTP. With no session the count falls back to the
    // two photos added above, and the document still has its eight keys.
    EXPECT_EQ(screen().state().value("shots"), 2) << "without a session: the library's photos";
    EXPECT_EQ(screen().state().keys().size(), 8);
    Q_UNUSED(first);
}

TEST_F(ScreenRequests, ThePhotoIdFollowsPathRevisionAndEdits)
{
    started();
    const PhotoPtr photo = addShot("edit me.jpg");
    // The id is the 32-bit FNV-1a hash, in hexadecimal, of path, revision and adjustments joined
    // by "|". A photo just added has revision 0, hence the "|0|" after the path.
    const QString expected =
        QString::number(fnv1a32((photo->path + "|0|").toUtf8() + photo->adjustments.toJsonText()), 16);
    EXPECT_EQ(boothScreenPhotoId(*photo), expected);
    const auto latestId = [&] { return QJsonDocument::fromJson(fetch("/state.json").body).object().value("latestId"); };
    EXPECT_EQ(latestId(), expected);

    library_.setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.5}), "Exposure");
    const QJsonValue edited = latestId();
    EXPECT_NE(edited, expected);
    // Path and adjustments stay as they are here, so only the revision can make the id differ from
    // the edited one.
    library_.sourceChanged(*photo);
    EXPECT_NE(latestId(), edited) << "new source pixels are a new photo to show";
}

TEST_F(ScreenRequests, ShowsTheNewestOrTheSelectedPhoto)
{
    started();
    const PhotoPtr older = addShot("older.jpg");
    clock_.advance(Milliseconds(1000));
    const PhotoPtr newer = addShot("newer.jpg");
    library_.select(older->path);
    // The scripted renderer answers "jpeg:" and the path, so the body names the photo that the
    // screen chose.
    const auto shownPath = [&] { return fetch("/latest.jpg").body; };

    EXPECT_EQ(shownPath(), "jpeg:" + newer->path.toUtf8());
    screen().setShows(BoothScreenShows::selected);
    EXPECT_EQ(shownPath(), "jpeg:" + older->path.toUtf8());
    EXPECT_EQ(render_.lastLongSide, 1600);
    EXPECT_EQ(prefs_.text(BoothScreen::kShowsKey), QStringLiteral("selected"));

    // The newest by time, not by place in the list.
    newer->modified = older->modified.addSecs(-5);
    // The newer shot was just dated five seconds before the older one, though it was added later.
    // The older one must now count as the latest.
    screen().setShows(BoothScreenShows::latest);
    EXPECT_EQ(shownPath(), "jpeg:" + older->path.toUtf8());
}

TEST_F(ScreenRequests, ANewShotHidesTheLiveViewForTwoAndAHalfSeconds)
{
    started();
    screen().setShows(BoothScreenShows::live);
    const auto state = [&] { return QJsonDocument::fromJson(fetch("/state.json").body).object(); };
    EXPECT_EQ(state().value("live"), false) << "no live view running";

    startLiveView();
    EXPECT_EQ(state().value("live"), true) << "an empty library shows the live view";
    addShot("old.jpg");
    // Lets the time in which old.jpg hides the live view run out, so that the next change can only
    // come from new.jpg.
    clock_.advance(Milliseconds(60000));
    const QJsonObject before = state();
    EXPECT_EQ(before.value("live"), true);

    addShot("new.jpg");
    const QJsonObject after = state();
    EXPECT_EQ(after.value("live"), false);
    EXPECT_NE(after.value("latestId"), before.value("latestId"));
    // The limit is inclusive: at exactly 2500 ms the photo still shows, and the live view returns
    // at 2501 ms.
    clock_.advance(Milliseconds(2500));
    EXPECT_EQ(state().value("live"), false);
    clock_.advance(Milliseconds(1));
    EXPECT_EQ(state().value("live"), true);

    screen().setShows(BoothScreenShows::latest);
    EXPECT_EQ(state().value("live"), false) << "only the live choice shows it";
}

TEST_F(ScreenRequests, RequestsOfOnePhotoShareOneRendering)
{
    started();
    addShot("shared.jpg");
    // Must be set before the requests go out: each rendering then stops at a gate, which gives the
    // later requests time to arrive while it is still running.
    render_.hold = true;
    std::vector<QNetworkReply *> replies{send("GET", "/latest.jpg"), send("HEAD", "/latest.jpg?v=1")};
    ASSERT_TRUE(processEventsUntil([&] { return render_.held.size() == 1; }));
    replies.push_back(send("GET", "/latest.jpg?v=2"));
    processEventsUntil([] { return false; }, 200); // the third request arrives while the rendering runs
    render_.releaseAll();
    const Answer first = finish(replies[0]);
    const Answer head = finish(replies[1]);
    const Answer third = finish(replies[2]);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.header("content-type"), "image/jpeg");
    EXPECT_EQ(third.body, first.body);
    EXPECT_EQ(head.header("content-length").toLongLong(), first.body.size());
    // hold is still true, so a second rendering would wait at a gate that nobody opens and this
    // fetch would not finish. The answer therefore has to come from the finished rendering, and
    // the call count stays at 1.
    EXPECT_EQ(fetch("/latest.jpg").body, first.body);
    EXPECT_EQ(render_.calls, 1);
}

TEST_F(ScreenRequests, AFailedRenderingServesTheOriginalAndIsTriedAgain)
{
    LogCapture log;
    started();
    const QByteArray original = "\x89PNG original bytes";
    const PhotoPtr photo = addShot("shot.PNG", original);
    render_.failure = QStringLiteral("boom");
    const Answer answer = fetch("/latest.jpg");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "image/png");
    EXPECT_EQ(answer.body, original);
    EXPECT_EQ(log.matching("[booth screen] render failed: boom").size(), 1);

    // A failure must not be kept as the photo's result: the next request renders again, which
    // brings the calls to 2.
    render_.failure.reset();
    EXPECT_EQ(fetch("/latest.jpg").body, "jpeg:" + photo->path.toUtf8());
    EXPECT_EQ(render_.calls, 2);

    // A missing original as well: the request fails, and says so.
    render_.failure = QStringLiteral("boom");
    // The edit gives the photo a new id. Without it the rendering that just succeeded could be
    // served again, and neither the failure nor the missing file would be reached.
    library_.setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 1.0}), "Exposure");
    QFile::remove(photo->path);
    EXPECT_EQ(fetch("/latest.jpg").status, 500);
}

TEST_F(ScreenRequests, TheEngineRendersWhenNoRenderingIsGiven)
{
    BoothScreenSetup engine = setup();
    engine.render = {};
    // Put in place before started(), because screen() builds a screen with the scripted renderer
    // only when screen_ is empty.
    screen_ = std::make_unique<BoothScreen>(host_, prefs_, clock_, engine);
    started();
    QImage image(320, 200, QImage::Format_RGB32);
    // A real JPEG is needed here, since the engine decodes the file. The placeholder bytes that
    // addShot writes by default would not do.
    image.fill(Qt::darkCyan);
    const QString path = temp_.filePath(QStringLiteral("real.jpg"));
    ASSERT_TRUE(image.save(path, "JPEG"));
    library_.add(path);
    const Answer answer = fetch("/latest.jpg");
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "image/jpeg");
    EXPECT_FALSE(QImage::fromData(answer.body, "JPEG").isNull());
}

TEST_F(ScreenRequests, TheQrCodeOfAFinishedSession)
{
    started();
    host_.session = session("s", 1, false, QStringLiteral("https://drive.example/f/1"));
    // The link is already set, but the session is not finished, so there is no QR code yet, just
    // as the state document gives no shareLink.
    EXPECT_EQ(fetch("/qr.svg").status, 404);
    host_.session = session("s", 1, true, QStringLiteral("https://drive.example/f/1"));
    const Answer answer = fetch("/qr.svg?v=https%3A%2F%2Fdrive.example%2Ff%2F1");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "image/svg+xml");
    EXPECT_EQ(answer.body, BoothScreen::qrSvg(QStringLiteral("https://drive.example/f/1")).toUtf8());
}

} // namespace
} // namespace lumivare::testing
