// The ID photo panel in the panel frame of the 340-wide column, and its preview on the canvas,
// written as PNG files under the build folder's "screenshots" in English and Vietnamese, light
// and dark, so that a person can look at every state.
#include "id_photo_rig.h"

#include "l10n/language.h"
#include "ui/panels/panel_frame.h"

#include <QDir>

namespace lumivare::testing {
namespace {

using namespace std::chrono_literals;

class IdPhotoScreenshots : public IdPhotoRig {
protected:
    void shoot(const QString &name, QSize size, const std::function<QWidget *()> &build)
    {
        shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, size, [&](QWidget &window) {
            window.layout()->addWidget(build());
            drainEvents();
            processEventsUntil([this] { return tool_->preview() && !tool_->preview()->running; }, 500);
            clock_.advance(300ms);
            QTest::qWait(260); // the borders settle
        });
    }

    QWidget *frame()
    {
        auto *frame = new ui::PanelFrame(*controller_, clock_);
        frame->setBodyMaker(ui::StudioPanel::idPhoto,
                            ui::IdPhotoPanel::maker([this]() -> IdPhotoController & { return *tool_; }));
        frame->setState(ui::StudioPanel::idPhoto, photo_);
        return frame;
    }

    QWidget *preview()
    {
        tool_->refresh(photo_);
        clock_.advance(IdPhotoController::kPreviewDelay);
        return new ui::IdPhotoPreview(*tool_, clock_);
    }
};

TEST_F(IdPhotoScreenshots, TheThreeTabs)
{
    shoot(QStringLiteral("idphoto-size"), QSize(340, 900), [this] { return frame(); });
    tool_->update({.tab = IdTab::beautify, .background = kIdBackgrounds[1].argb});
    shoot(QStringLiteral("idphoto-beautify"), QSize(340, 900), [this] { return frame(); });
    tool_->update({.tab = IdTab::print, .angle = 2.5});
    shoot(QStringLiteral("idphoto-print"), QSize(340, 900), [this] { return frame(); });
}

TEST_F(IdPhotoScreenshots, ThePreviewOfASheetAndOfAFailure)
{
    tool_->update({.tab = IdTab::print, .background = kIdBackgrounds[1].argb});
    shoot(QStringLiteral("idphoto-preview-sheet"), QSize(700, 560), [this] { return preview(); });
    job_->failure = QStringLiteral("No face found in this photo");
    tool_->update({.tab = IdTab::size});
    shoot(QStringLiteral("idphoto-preview-no-face"), QSize(700, 560), [this] {
        tool_->update({.angle = tool_->angle() + 0.5}); // each shot renders anew
        return preview();
    });
}

} // namespace
} // namespace lumivare::testing
