// The tethered capture panel in the 340-wide column in each camera state with the log open,
// written as PNG files under the build folder's "screenshots" in English and Vietnamese, light
// and dark, so that a person can look at every state.
#include "panels_rig.h"

#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "l10n/language.h"
#include "platform/file_picker.h"
#include "support/event_loop.h"
#include "ui/panels/tether_panel.h"
#include "ui/widgets/tool_section.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTest>

namespace lumivare::testing {
namespace {

// Answers each file request at once as if the user had cancelled: no path, or an empty list. A
// panel that asks for a folder therefore cannot hold up the run on a dialog.
class NoPicker final : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup, QString) override { co_return std::nullopt; }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup, QString) override { co_return QStringList{}; }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString, std::vector<FileTypeGroup>) override
    {
        co_return std::nullopt;
    }
};

class TetherScreenshots : public PanelsRig {
protected:
    void SetUp() override { start(); }

    void shoot(const QString &name)
    {
        shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, QSize(340, 1500), [&](QWidget &window) {
            // The layout gives the panel to the window as its parent, and the window deletes it,
            // so this new needs no delete here.
            window.layout()->addWidget(new ui::TetherPanel(*controller_, picker_, {}, clock_));
            drainEvents();
            // Only closed sections are toggled; toggling one that is already open would hide its
            // content from the picture.
            for (ui::ToolSection *section : window.findChildren<ui::ToolSection *>())
                if (!section->isOpen())
                    section->toggle();
            // Two kinds of time pass: the rig's clock jumps 400 ms without waiting, then qWait
            // runs the real event loop for 260 ms.
            clock_.advance(std::chrono::milliseconds(400));
            QTest::qWait(260);
        });
    }

    NoPicker picker_;
};

TEST_F(TetherScreenshots, EachCameraState)
{
    for (int i = 1; i <= 14; ++i)
        cameraHost_.sendLog(QStringLiteral("ptp: event %1 received").arg(i));
    const struct {
        const char *status;
        QVariantMap keys;
    } states[] = {
        {"unsupported", {}},
        {"waiting", {}},
        {"connecting", {}},
        {"ready", {{"name", "X-T5"}}},
        {"failed", {{"error", "The camera stopped answering"}}},
    };
    for (const auto &state : states) {
        cameraHost_.sendStatus(QString::fromLatin1(state.status), state.keys);
        // The status is reported through the event loop, so shooting without this wait could
        // picture the previous state.
        ASSERT_TRUE(processEventsUntil(
            [&] { return cameraStatusName(controller_->camera().status()) == QLatin1String(state.status); }));
        // Nothing in the loop sets the naming back before the "failed" state that follows.
        if (QString::fromLatin1(state.status) == QLatin1String("ready"))
            controller_->tether().update({.naming = TetherNaming::customSequence});
        shoot(QStringLiteral("tether-") + QLatin1String(state.status));
    }
}

} // namespace
} // namespace lumivare::testing
