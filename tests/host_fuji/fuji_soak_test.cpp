// A long session: a hundred shots, some taken on the camera, some on command, with live view
// running throughout and file numbers that repeat.
#include "fuji_fixture.h"

#include <QSet>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

using FujiSoakTest = FujiFixture;

TEST_F(FujiSoakTest, AHundredShotsWithLiveViewLoseNoneAndSaveNoneTwice)
{
    // Live view starts before the first shot, so each download has to share the camera with the
    // frame traffic. A frame adds to a counter here, since the test asks how many came and not
    // what they show.
    connect();
    startTether();
    int frames = 0;
    tether->liveView().setOnFrame([&](const QByteArray &) { ++frames; });
    std::optional<ErrorText> started;
    tether->liveView().start([&](ErrorText error) { started = error; });
    run(100ms);
    ASSERT_EQ(started, std::optional<ErrorText>(ErrorText()));

    QList<QByteArray> taken;
    QList<ErrorText> remote;
    for (int i = 0; i < 100; ++i) {
        // Every tenth shot, 9, 19 and so on up to 99, is taken on command, which makes ten remote
        // shots and ninety taken on the camera. Shot 59 is one of the remote ones, so the repeated
        // numbers stop at 58.
        if (i % 10 == 9) {
            tether->trigger([&](ErrorText error) { remote << error; });
        } else {
            // Shots 50 to 58 repeat the file numbers of shots 0 to 8, with other bytes of the same size.
            const int number = i >= 50 && i < 59 ? i - 50 : i;
            // The padding to three digits keeps all these photos the same size. Shots 7 and 57
            // share the name SOAK0007.JPG and differ in their bytes alone.
            const QByteArray bytes = fakeJpeg(QByteArray("soak shot ") + QByteArray::number(i).rightJustified(3, '0'));
            fuji->takePicture(QStringLiteral("SOAK%1.JPG").arg(number, 4, 10, QLatin1Char('0')), bytes);
            taken << bytes;
        }
        run(1200ms, 2ms);
    }
    run(5s, 2ms);

    EXPECT_EQ(remote, QList<ErrorText>(10, std::nullopt));
    EXPECT_EQ(fuji->remoteShots().size(), 10);
    ASSERT_EQ(saved.size(), 100);
    EXPECT_EQ(QSet<QString>(saved.cbegin(), saved.cend()).size(), 100) << "no photo reported twice";

    const QMap<QString, QByteArray> written = files();
    EXPECT_EQ(written.size(), 100) << "one file per shot";
    const QList<QByteArray> contents = written.values();
    EXPECT_EQ(QSet<QByteArray>(contents.cbegin(), contents.cend()).size(), 100) << "no photo saved twice";
    for (const QByteArray &bytes : taken)
        EXPECT_TRUE(contents.contains(bytes)) << bytes.toStdString();
    // Nine shots, 50 to 58, meet a name that is already on the disk, and each of them gets the
    // suffix.
    EXPECT_EQ(written.keys().filter("-1.JPG").size(), 9);

    EXPECT_TRUE(simulated->handles().isEmpty()) << "every photo released on the camera";
    EXPECT_TRUE(fuji->deletedUnread().isEmpty());
    EXPECT_TRUE(tether->downloading().isEmpty());
    EXPECT_TRUE(tether->liveView().active());
    EXPECT_EQ(fuji->picturesRead(), fuji->picturesReleased());
    // The loop and the last wait cover 125 seconds on the test's clock, so this asks for at least
    // eight frames a second on average.
    EXPECT_GE(frames, 1000) << "live view kept running between the shots";
    EXPECT_TRUE(logLines.filter("✗").isEmpty()) << logLines.filter("✗").join("\n").toStdString();
    EXPECT_TRUE(logLines.filter("Live view stopped").isEmpty());
}
