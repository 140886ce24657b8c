// The real upload queue on the REST client against a fake Drive that drops connections at
// random: every file goes up exactly once, with its bytes, and the queue ends empty.
#include "drive_rest_fixture.h"

#include "base/preferences.h"
#include "cloud/drive/drive_uploader.h"
#include "fakes/memory_credential_store.h"
#include "l10n/language.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace lumivare::testing {
namespace {

using namespace std::chrono_literals;

// The files alternate between two ways to a folder: odd numbers lie in the routed order folder and
// use the kiosk account, even numbers are placed by the router and use the desktop sign-in.
TEST_F(DriveRestTest, TwoHundredFilesThroughDroppingConnectionsArriveOnceEach)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    drive.refreshTokens.insert(QStringLiteral("refresh-1"));
    drive.setRandomDrops(0.3, 20261231);
    const QString orderFolder = drive.addFolder(QStringLiteral("Order A1 originals"));

    Preferences preferences{folder.filePath(QStringLiteral("prefs.json"))};
    preferences.setText(QStringLiteral("drive.desktop.email"), QStringLiteral("studio@example.com"));
    MemoryCredentialStore credentials;
    // The same refresh token is known to the fake and kept in the store, so the desktop account
    // can fetch an access token without anyone signing in.
    credentials.put(QStringLiteral("drive.desktop.refreshToken"), QStringLiteral("refresh-1"));
    const DesktopGoogleConfig desktop{QStringLiteral("client"), QStringLiteral("secret"), drive.tokenUrl()};
    // Declared after the preferences, credentials and configuration, so the queue is destroyed
    // before them.
    DriveUploader uploader(
        *client, credentials, clock, desktop,
        [](QString, bool) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, &network);
    // The client asks the queue's token providers, as the product does.
    DriveAccount kiosk;
    kiosk.token = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("drive-access"); };
    uploader.setAccount(QStringLiteral("kiosk"), kiosk);
    DriveTarget order;
    order.account = QStringLiteral("kiosk");
    order.route = QStringLiteral("A1");
    order.originals = orderFolder;
    uploader.setRoute(folder.filePath(QStringLiteral("order")), order);
    // Answers with an empty target, not with nothing: the file is to be uploaded, but no account
    // or folder is named. Such files end up in the folder checked below.
    uploader.setRouter([](const QString &) { return std::optional<DriveTarget>(DriveTarget{}); });
    await(uploader.load(preferences));

    QDir().mkpath(folder.filePath(QStringLiteral("order")));
    QDir().mkpath(folder.filePath(QStringLiteral("session")));
    QRandomGenerator random(5);
    QMap<QString, QByteArray> sent; // file name -> bytes
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes(int(random.bounded(2000, 40000)), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        const QString name = QStringLiteral("shot-%1.jpg").arg(i, 3, 10, QChar(u'0'));
        // Shot 7 goes to order/ and shot 8 to session/; the check at the end works this out again
        // from the name.
        const QString path = write((i % 2 ? QStringLiteral("order/") : QStringLiteral("session/")) + name, bytes);
        sent.insert(name, bytes);
        uploader.enqueue(QFileInfo(path).absoluteFilePath());
    }

    // Runs the queue to its end, waiting out each 5 s retry on the manual clock; bounded.
    for (int round = 0; round < 100 && !uploader.queue().isEmpty(); ++round) {
        // The limit is real time for one run, while the pauses between runs pass on the manual
        // clock.
        ASSERT_TRUE(processEventsUntil([&] { return !uploader.running(); }, 60'000));
        if (uploader.retryWaiting())
            clock.advance(DriveUploader::kRetryDelay);
        else if (!uploader.queue().isEmpty() && !uploader.running())
            break;
    }

    EXPECT_TRUE(uploader.queue().isEmpty()) << uploader.lastError().value_or(QString()).toStdString();
    // Shows that connections really were dropped, without which the test would prove little.
    EXPECT_GT(drive.drops(), 20);
    // One exchange of the refresh token serves all hundred desktop files, despite the drops.
    EXPECT_EQ(drive.grants, 1);
    const QString root = drive.named(QStringLiteral("Lumivare")).value(0).id;
    const QList<FakeGoogleDrive::Item> sessionFolders = drive.named(QStringLiteral("Ảnh gốc"));
    // Exactly one: a dropped answer while the folder is being made must not lead to a second
    // folder of the same name.
    ASSERT_EQ(sessionFolders.size(), 1);
    EXPECT_EQ(sessionFolders[0].parents, QStringList{root});
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        const QList<FakeGoogleDrive::Item> stored = drive.named(it.key());
        ASSERT_EQ(stored.size(), 1) << it.key().toStdString();
        EXPECT_TRUE(stored[0].content == it.value()) << it.key().toStdString();
        // Takes the three digits after "shot-": shot-007.jpg gives 7, which is odd, so the order
        // folder is expected.
        const bool ordered = it.key().mid(5, 3).toInt() % 2 == 1;
        EXPECT_EQ(stored[0].parents, QStringList{ordered ? orderFolder : sessionFolders[0].id});
    }
}

} // namespace
} // namespace lumivare::testing
