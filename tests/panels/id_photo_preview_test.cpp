/*
 * Checks what the preview shows while a render waits, succeeds or fails. A test changes the tool,
 * calls refresh() and moves the clock past the delay, which starts the scripted render; the
 * preview then follows the tool's state. The job's hold flag keeps a render open until release().
 */
#include "id_photo_rig.h"

#include "ui/widgets/busy_spinner.h"

#include <QLabel>

namespace lumivare::testing {
namespace {

class IdPhotoPreviewTest : public IdPhotoRig {
protected:
    // The window owns the preview, so the reference holds until the window is closed or replaced.
    ui::IdPhotoPreview &showPreview()
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(600, 500));
        auto *preview = new ui::IdPhotoPreview(*tool_, clock_);
        window.layout()->addWidget(preview);
        drainEvents();
        return *preview;
    }
    bool spinning() const { return shown(QStringLiteral("id-preview-spinner")) != nullptr; }
};

TEST_F(IdPhotoPreviewTest, SpinsUntilTheFirstPictureThenKeepsItWhileTheNextRenders)
{
    // Set before the refresh, so the render stops at its promise and the spinner can be checked
    // with the work under way.
    job_->hold = true;
    ui::IdPhotoPreview &preview = showPreview();
    EXPECT_TRUE(spinning());
    tool_->refresh(photo_);
    clock_.advance(IdPhotoController::kPreviewDelay);
    drainEvents();
    EXPECT_TRUE(spinning());

    job_->release();
    ASSERT_TRUE(processEventsUntil([&] { return !preview.image().isNull(); }));
    EXPECT_FALSE(spinning());
    EXPECT_EQ(preview.image().size(), QSize(350, 450));
    // Fitted whole and centred in the area.
    const QRect box = preview.imageRect();
    EXPECT_EQ(box.height(), preview.height());
    EXPECT_LE(box.width(), preview.width());
    EXPECT_NEAR(box.center().x(), preview.rect().center().x(), 1);

    // The print tab asks for a sheet, which the job draws at 400 × 600 in place of 350 × 450, so
    // the size tells which picture is shown.
    tool_->update({.tab = IdTab::print});
    tool_->refresh(photo_);
    clock_.advance(IdPhotoController::kPreviewDelay);
    drainEvents();
    ASSERT_TRUE(tool_->preview()->running);
    EXPECT_EQ(preview.image().size(), QSize(350, 450)); // the previous one stays
    EXPECT_FALSE(spinning());
    job_->release();
    ASSERT_TRUE(processEventsUntil([&] { return preview.image().size() == QSize(400, 600); }));
}

TEST_F(IdPhotoPreviewTest, AFailureShowsItsMessageWithoutTheStatePrefix)
{
    const struct {
        const char *thrown;
        const char *shown;
    } cases[] = {
        {"Bad state: X", "X"},
        {"No face found in this photo", "No face found in this photo"},
    };
    for (const auto &c : cases) {
        job_->failure = QString::fromUtf8(c.thrown);
        ui::IdPhotoPreview &preview = showPreview();
        // The tool lives on through both cases, so the angle has to change for the second one to
        // render again and give its own message.
        tool_->update({.angle = tool_->angle() + 1}); // a new key
        tool_->refresh(photo_);
        clock_.advance(IdPhotoController::kPreviewDelay);
        ASSERT_TRUE(processEventsUntil([&] { return shown(QStringLiteral("id-preview-error")) != nullptr; }));
        EXPECT_EQ(shown<QLabel>(QStringLiteral("id-preview-error"))->text(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(spinning());
        EXPECT_TRUE(preview.image().isNull());
    }
}

} // namespace
} // namespace lumivare::testing
