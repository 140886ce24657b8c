// The no-camera notice's icon against the screen it ends up on.

#include "kiosk/screens/kiosk_shooting_notices.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace lumivare::testing {
namespace {

// Whether the picture has an opaque pixel close to the colour.
bool holdsColour(const QImage &image, const QColor &colour)
{
    // Scans row by row and returns at the first match; an image without pixels gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Near-transparent edge pixels are left out by the alpha test, and each channel may
            // differ by up to 23, so a red of 200 matches 177 to 223.
            if (pixel.alpha() > 200 && std::abs(pixel.red() - colour.red()) < 24 &&
                std::abs(pixel.green() - colour.green()) < 24 && std::abs(pixel.blue() - colour.blue()) < 24)
                return true;
        }
    return false;
}

TEST(NoCameraNotice, ANoticeMadeBeforeItsScreenIsThemedDrawsItsIconInTheScreensWarningColour)
{
    for (const bool onDark : {true, false}) {
        SCOPED_TRACE(onDark ? "on dark" : "on the panel colour");
        QWidget screen;
        auto *notice = new NoCameraNotice(onDark, &screen);
        // The theme must come after the notice is built: that order is what the test is about.
        ui::applyTheme(screen, ui::buildTheme(ui::Brightness::dark, false));
        screen.resize(900, 200);
        screen.show();
        drainEvents();
        QLabel *icon = nullptr;
        // The last label that carries a picture wins; labels without one are passed over, and
        // finding none stops the test.
        for (QLabel *label : notice->findChildren<QLabel *>())
            if (!label->pixmap().isNull())
                icon = label;
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(holdsColour(icon->pixmap().toImage(), ui::StudioTheme::colors(&screen).warn));
    }
}

} // namespace
} // namespace lumivare::testing
