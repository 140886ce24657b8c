// The fake studio backend runs on its own, as a person would start it to try the kiosk.
#include "base/preferences.h"
#include "cloud/online_orders.h"
#include "fakes/memory_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"
#include "support/event_loop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

TEST(FakeBackendToolTest, StartsOnItsOwnAndServesTheKiosk)
{
    // The path starts from the folder of the test binary, so it depends on the layout of the build
    // tree.
    const QString tool = QCoreApplication::applicationDirPath() + "/../../tools/fake-backend/lumivare-fake-backend";
    ASSERT_TRUE(QFileInfo::exists(tool)) << "build the target lumivare-fake-backend first";
    QProcess process;
    // Port 0 lets the system choose a free port, so the real address is known only from what the
    // tool prints.
    process.start(tool, {"--port", "0", "--key", "kiosk.tool.key"});
    ASSERT_TRUE(process.waitForStarted());
    QString apiBase;
    ASSERT_TRUE(processEventsUntil(
        [&] {
            const auto found =
                QRegularExpression("at (http://127\\.0\\.0\\.1:\\d+/api)").match(process.readAllStandardOutput());
            if (found.hasMatch())
                apiBase = found.captured(1);
            return !apiBase.isEmpty();
        },
        20000));

    QTemporaryDir folder;
    Preferences preferences(folder.filePath("prefs.json"));
    MemoryCredentialStore store;
    KioskSettings settings(preferences, store, KioskBuildDefaults{apiBase, {}, "1234"});
    // Has to equal the key given to the tool on its command line, or the signed calls below would
    // not be accepted.
    settings.update({.kioskKey = "kiosk.tool.key"});
    OnlineOrders orders(settings, Clock::system());
    EXPECT_EQ(await(orders.lookup("123456")).customerName, QString::fromUtf8("Nguyễn Văn An"));
    // The image lies beside /api, not below it, so replacing that part of the base gives the
    // expected address.
    EXPECT_EQ(await(orders.frames()).value(0).imageUrl, QString(apiBase).replace("/api", "/frames/two-up.png"));

    // Ends the tool before the test returns, as it would otherwise go on serving.
    process.kill();
    process.waitForFinished();
}
