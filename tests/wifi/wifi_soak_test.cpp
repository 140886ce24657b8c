#include "wifi/wifi_rig.h"

#include <QFile>
#include <QSet>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

// Many pictures over one session, arriving in batches between polls: none is lost, each is saved
// once under its own name, and the camera ends empty. Runs under the sanitizers like every test.
TEST_F(WifiRig, TwoHundredShotsArriveWholeAndOnce)
{
    constexpr int kShots = 200;
    constexpr int kBatch = 25;
    QSet<QByteArray> expected;
    int added = 0;
    const auto addBatch = [&] {
        for (int i = 0; i < kBatch && added < kShots; ++i, ++added) {
            const QByteArray bytes = picture(added, 2000 + (added * 997) % 60000);
            expected.insert(bytes);
            camera_.addPicture(QStringLiteral("DSCF%1.JPG").arg(added, 4, 10, QLatin1Char('0')), bytes);
        }
    };
    addBatch();
    startTether();
    ASSERT_TRUE(reachReady());
    while (added < kShots) {
        ASSERT_TRUE(pumpUntil([&] { return shots_.size() == added; })) << shots_.size() << " of " << added;
        addBatch();
    }
    ASSERT_TRUE(pumpUntil([&] { return shots_.size() == kShots && camera_.handles().isEmpty(); }));

    EXPECT_EQ(QSet<QString>(shots_.begin(), shots_.end()).size(), kShots) << "every name is its own";
    QSet<QByteArray> saved;
    for (const QString &path : shots_) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        saved.insert(file.readAll());
    }
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(savedFiles().size(), kShots) << "no part file is left";
    EXPECT_EQ(camera_.sessionsOpened(), 1);
    EXPECT_EQ(tether().log().size(), WifiTether::kMaxLogLines);
    EXPECT_EQ(tether().log().last(), "✓ Saved " + QFileInfo(shots_.last()).fileName());
}
