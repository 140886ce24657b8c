// Renders the booth panel offscreen into PNG files under the build folder's "screenshots", in
// English and Vietnamese, light and dark, so that a person can look at them: no session, a
// running session, the customer screen on, and a finished session with its QR code.
#include "panel_fixture.h"

#include "booth/core/booth.h"
#include "booth/screen/booth_screen.h"
#include "cloud/drive/drive_uploader.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDir>
#include <QImage>
#include <QLabel>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

class BoothPanelScreenshots : public PanelFixture {
protected:
    // Every look and language of the panel in its current state, written as booth-panel-<state>-....
    void shoot(const QString &state)
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const auto &[brightness, look] :
             {std::pair{ui::Brightness::light, "light"}, std::pair{ui::Brightness::dark, "dark"}}) {
            for (const auto &[language, code] :
                 {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(state, look, code).toStdString());
                l10n::Language::instance().set(language);
                open(brightness, QSize(400, 900));
                // The frame previews decode off the UI thread.
                processEventsUntil([] { return false; }, 300);
                QWidget *content = find(QStringLiteral("booth-panel-content"));
                ASSERT_NE(content, nullptr);
                content->resize(content->width(), content->sizeHint().height());
                drainEvents();
                const QImage image = content->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QString file = QStringLiteral("booth-panel-%1-%2-%3.png").arg(state, code, look);
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                // No text is cut off.
                for (QLabel *label : content->findChildren<QLabel *>()) {
                    if (!label->isVisible() || label->text().isEmpty() || !label->wordWrap())
                        continue;
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                        << label->objectName().toStdString() << ": " << label->text().toStdString();
                }
            }
        }
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
};

TEST_F(BoothPanelScreenshots, NoSessionThenARunningOneThenTheCustomerScreen)
{
    start();
    shoot(QStringLiteral("no-session"));

    auto starting = controller_->booth().start(QStringLiteral("Anna"), false);
    await(std::move(starting));
    clock_.advance(83s);
    shoot(QStringLiteral("running"));

    await(controller_->boothScreen().start());
    ASSERT_TRUE(controller_->boothScreen().url().has_value());
    shoot(QStringLiteral("screen-on"));
    await(controller_->boothScreen().stop());
}

TEST_F(BoothPanelScreenshots, AFinishedSessionWithItsQrCode)
{
    const auto [done, older] =
        storeFinishedSessions(QStringLiteral("https://drive.google.com/drive/folders/1AbCdEfGhIjKlMnOpQrStUvWxYz"));
    signInToDrive();
    start();
    ASSERT_TRUE(controller_->drive().accountEmail().has_value());
    shoot(QStringLiteral("finished"));
}

} // namespace
} // namespace lumivare::testing
