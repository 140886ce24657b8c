// The connection sheet against the real Wi-Fi tether and the simulated camera on 127.0.0.1: it
// shows the newest log lines in the order logged and follows the tether while it is open.
#include "wifi/wifi_rig.h"

#include "ui/home/wifi_tether_section.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QLabel>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class ConnectInfo : public WifiRig {
protected:
    void SetUp() override
    {
        WifiRig::SetUp();
        applyTheme(*qApp, buildTheme(Brightness::dark, false));
    }
    void TearDown() override
    {
        // The sheet follows the tether, so it must be gone before the base class takes the rig
        // down. The stylesheet and palette belong to the whole application and are put back for
        // the tests that come after.
        sheet_.reset();
        WifiRig::TearDown();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }
    QString shownLog() const { return sheet_->findChild<QLabel *>("connect-log")->text(); }
    // With 8 lines the start is 8 - 6 = 2, which gives the third to the eighth. It needs at least
    // six lines in the log.
    QString expectedLog() const { return tether_->log().mid(tether_->log().size() - 6).join('\n'); }

    std::unique_ptr<ConnectInfoSheet> sheet_;
};

TEST_F(ConnectInfo, TheSheetShowsTheNewestSixLinesAndFollowsNewOnes)
{
    camera_.setName("X-T5");
    for (int i = 1; i <= 3; ++i)
        camera_.addPicture(QStringLiteral("DSCF000%1.JPG").arg(i), picture(i, 3000));
    startTether();
    ASSERT_TRUE(reachReady());
    // More than six lines are awaited, so that the sheet really has to drop some.
    ASSERT_TRUE(pumpUntil([&] { return savedFiles().size() == 3 && tether().log().size() > 6; }));

    sheet_ = std::make_unique<ConnectInfoSheet>(tether(), [] { return std::optional<QString>(); });
    sheet_->resize(700, 900);
    sheet_->show();
    EXPECT_EQ(shownLog(), expectedLog());
    // Five line breaks mean six lines.
    EXPECT_EQ(shownLog().count('\n'), 5);
    EXPECT_EQ(sheet_->findChildren<QLabel *>("connect-step-text").first()->text(),
              "Join X-T5 to the same network as this computer: your router, or this computer's hotspot.");
    // The tether may have no address, and then the label is not checked.
    if (const std::optional<QString> address = tether().address()) {
        EXPECT_EQ(sheet_->findChild<QLabel *>("connect-address")->text(), "This computer: " + *address);
    }

    const QString before = shownLog();
    camera_.addPicture(QStringLiteral("DSCF0004.JPG"), picture(4, 3000));
    // Waiting for the fourth saved file also runs the events that bring the sheet up to date.
    ASSERT_TRUE(pumpUntil([&] { return savedFiles().size() == 4; }));
    EXPECT_NE(shownLog(), before);
    EXPECT_EQ(shownLog(), expectedLog());
    EXPECT_TRUE(shownLog().contains("DSCF0004.JPG")) << shownLog().toStdString();
}

TEST(NewestLogLines, TakesTheLastLinesOldestFirst)
{
    // A log shorter than the limit comes back whole. Of eight lines with a limit of 6, "1" and "2"
    // are dropped and the order is kept.
    EXPECT_EQ(newestLogLines({}, 6), QStringList());
    EXPECT_EQ(newestLogLines({"a", "b"}, 6), (QStringList{"a", "b"}));
    EXPECT_EQ(newestLogLines({"1", "2", "3", "4", "5", "6", "7", "8"}, 6), (QStringList{"3", "4", "5", "6", "7", "8"}));
}

} // namespace
