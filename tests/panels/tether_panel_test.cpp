/*
 * Drives the tethering panel with scripted camera messages and a scripted folder dialog in place
 * of a camera and a user. Each test opens the panel on a started controller, works a control found
 * by its object name, and reads the outcome from the tether settings, the library or the panel's
 * own labels. Camera status and log lines arrive through the event loop, so the tests wait for
 * their effect instead of checking at once.
 */
#include "panels_rig.h"

#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "library/library.h"
#include "platform/file_picker.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/panels/tether_panel.h"
#include "ui/widgets/switch_row.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace lumivare::testing {
namespace {

// Answers a folder request with whatever `folder` holds at that moment; empty stands for a
// cancelled dialog. A test can therefore change the answer between two clicks on the same panel.
class FolderPicker final : public FilePicker {
public:
    std::optional<QString> folder;
    QStringList confirms;
    QCoro::Task<std::optional<QString>> chooseFolder(QString confirmText) override
    {
        confirms.append(confirmText);
        std::optional<QString> answer = folder;
        co_return answer;
    }
    // The other choosers answer as if the user had cancelled, since no test here sets an answer
    // for them.
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup, QString) override { co_return std::nullopt; }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup, QString) override { co_return QStringList{}; }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString, std::vector<FileTypeGroup>) override
    {
        co_return std::nullopt;
    }
};

class TetherPanelTest : public PanelsRig {
protected:
    void SetUp() override { start(); }

    ui::TetherPanel &showPanel()
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 1400));
        auto *panel = new ui::TetherPanel(*controller_, picker_, {}, clock_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }
    QString text(const QString &key) const { return find<QLabel>(key)->text(); }
    void choose(const QString &key, int index)
    {
        auto *combo = find<QComboBox>(key);
        combo->setCurrentIndex(index);
        // Qt emits activated only when the user picks an item, not for setCurrentIndex, so the
        // signal is sent by hand; a panel listening to it would otherwise miss the choice.
        emit combo->activated(index);
        drainEvents();
    }
    TetherSettings &tether() { return controller_->tether(); }

    FolderPicker picker_;
};

// The optional keys only refine the texts. Without an error the detail line is empty, and without
// a name the title falls back to "Camera connected".
TEST_F(TetherPanelTest, TheStatusCardNamesEachCameraState)
{
    showPanel();
    const struct {
        const char *status;
        QVariantMap keys;
        const char *title;
        const char *detail;
    } cases[] = {
        {"failed", {}, "Connection failed", ""},
        {"failed", {{"error", "Camera busy"}}, "Connection failed", "Camera busy"},
        {"ready", {}, "Camera connected", "Take a photo — it appears in the filmstrip."},
        {"ready", {{"name", "X-T5"}}, "X-T5 connected", "Take a photo — it appears in the filmstrip."},
        {"connecting", {}, "Connecting…", "Please wait, do not unplug the camera."},
    };
    for (const auto &c : cases) {
        cameraHost_.sendStatus(QString::fromLatin1(c.status), c.keys);
        // Title and detail are awaited together because neighbouring cases share one of them:
        // waiting for "Connection failed" alone would pass at once on the previous case's text.
        const bool shown = processEventsUntil([&] {
            return text("tether-status-title") == QString::fromUtf8(c.title) &&
                   text("tether-status-detail") == QString::fromUtf8(c.detail);
        });
        EXPECT_TRUE(shown) << c.title << " " << c.detail << " / " << text("tether-status-title").toStdString() << " "
                           << text("tether-status-detail").toStdString();
    }
}

TEST_F(TetherPanelTest, TheCustomNameShowsOnlyForTheCustomNamingsAndStaysInsideTheFolder)
{
    showPanel();
    auto *custom = find<QLineEdit>(QStringLiteral("tether-custom"));
    // Asks whether the field is hidden relative to the window, which does not depend on the window
    // itself being on screen.
    EXPECT_FALSE(custom->isVisibleTo(window_.get()));
    choose(QStringLiteral("tether-naming"), 1);
    EXPECT_EQ(tether().naming(), TetherNaming::customAndFile);
    EXPECT_TRUE(custom->isVisibleTo(window_.get()));
    EXPECT_EQ(custom->text(), QStringLiteral("Session"));

    custom->setFocus();
    custom->selectAll();
    // The typed text replaces the selected "Session", and Return commits it.
    QTest::keyClicks(custom, QStringLiteral("../x"));
    QTest::keyClick(custom, Qt::Key_Return);
    drainEvents();
    // The setting keeps the text exactly as typed; the name is only made fit for a file when
    // nameFor builds it.
    EXPECT_EQ(tether().customName(), QStringLiteral("../x"));
    // If "../" survived into the file name, the shot would land one level above the folder and the
    // two directories would differ.
    const QString shot = QDir(folder()).filePath(tether().nameFor(QStringLiteral("DSC_0001")) + ".jpg");
    EXPECT_EQ(QFileInfo(shot).absoluteDir(), QDir(folder())) << shot.toStdString();

    choose(QStringLiteral("tether-naming"), 0);
    EXPECT_FALSE(custom->isVisibleTo(window_.get()));
}

TEST_F(TetherPanelTest, TheSettingsWriteToTheTetherPreferences)
{
    showPanel();
    choose(QStringLiteral("tether-next"), 2); // Auto look, with no look to apply
    EXPECT_EQ(tether().nextEffect(), TetherNextEffect::look);
    EXPECT_EQ(text("tether-next-hint"), QStringLiteral("Choose a look in Presets and turn on \"Apply to new shots\"."));
    choose(QStringLiteral("tether-next"), 0);
    EXPECT_EQ(text("tether-next-hint"), QStringLiteral("New shots arrive unedited."));

    choose(QStringLiteral("tether-frame"), 2);
    EXPECT_EQ(tether().autoFrame(), FrameStyle::id4x6);
    choose(QStringLiteral("tether-frame"), 0);
    // The first entry means no frame, stored as an absent value and not as a frame style of its
    // own.
    EXPECT_EQ(tether().autoFrame(), std::nullopt);
    EXPECT_EQ(prefs_.text(QStringLiteral("tether.autoFrame")), QString());

    auto *mirror = find<ui::SwitchRow>(QStringLiteral("tether-mirror"));
    QTest::mouseClick(mirror, Qt::LeftButton, {}, mirror->rect().center());
    EXPECT_TRUE(tether().mirror());
    choose(QStringLiteral("tether-format"), 1);
    EXPECT_EQ(tether().format(), TetherFormat::rawAndJpeg);
}

TEST_F(TetherPanelTest, ACancelledChooserLeavesTheFolderAndAChosenOneOpens)
{
    showPanel();
    const std::optional<QString> before = controller_->library().root();
    auto *button = find<QPushButton>(QStringLiteral("tether-folder"));
    // The button carries the full path in a property, with "-" when no folder is open.
    EXPECT_EQ(button->property("path").toString(), before.value_or(QStringLiteral("-")));
    QTest::mouseClick(button, Qt::LeftButton);
    drainEvents();
    // The click did reach the chooser, exactly once, so the unchanged root below is the result of
    // the cancelled answer and not of a dead button.
    EXPECT_EQ(picker_.confirms, QStringList{QStringLiteral("Save shots here")});
    EXPECT_EQ(controller_->library().root(), before);

    const QString other = temp_.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    picker_.folder = other;
    QTest::mouseClick(button, Qt::LeftButton);
    // Opening the folder takes a while, and the rest has no meaning until it is done, hence
    // ASSERT. The button follows the library separately and gets a wait of its own.
    ASSERT_TRUE(processEventsUntil([&] { return controller_->library().root() == other; }));
    EXPECT_TRUE(processEventsUntil([&] { return button->property("path").toString() == other; }));
}

TEST_F(TetherPanelTest, TheLogKeepsTheNewest500LinesAtTheBottom)
{
    showPanel();
    for (int i = 1; i <= 520; ++i)
        cameraHost_.sendLog(QStringLiteral("line %1").arg(i));
    ASSERT_TRUE(processEventsUntil([&] {
        return controller_->camera().log().size() >= 500 &&
               controller_->camera().log().last().endsWith(QLatin1String("line 520"));
    }));
    drainEvents();
    const QStringList lines = find<QPlainTextEdit>(QStringLiteral("tether-log"))->toPlainText().split('\n');
    EXPECT_EQ(lines.size(), 500);
    EXPECT_TRUE(lines.last().endsWith(QLatin1String("line 520")));
    EXPECT_TRUE(lines.first().endsWith(QLatin1String("line 21")));
}

TEST_F(TetherPanelTest, EveryTextIsTranslated)
{
    // A custom naming makes the name field visible, so its texts are part of the check.
    tether().update({.naming = TetherNaming::customSequence});
    openWindow();
    QStringList left = untranslatedTexts(
        [&] {
            return std::make_unique<ui::TetherPanel>(*controller_, picker_, ui::TetherPanel::WifiSection{}, clock_);
        },
        {QStringLiteral("JPEG")}, QSize(340, 1600));
    // The folder button shows a path, which is the same in every language, so its entry is taken
    // out of the result.
    left.removeIf([](const QString &where) { return where.startsWith(QLatin1String("tether-folder:")); }); // a path
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
