// Renders the viewer's states offscreen into PNG files under the build folder's "screenshots", in
// English and Vietnamese, light and dark, so that a person can look at them.
#include "viewer_fixture.h"

#include "editing/eraser_controller.h"
#include "ui/viewer/eraser_overlay.h"
#include "ui/viewer/fitted_image.h"
#include "ui/viewer/histogram.h"
#include "ui/viewer/histogram_card.h"
#include "ui/viewer/zoom_controller.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

using std::chrono::milliseconds;

class ViewerScreenshots : public ViewerFixture {
protected:
    // Writes one picture named after state, language and look, for example
    // viewer-split-vi-dark.png. A failed write is reported but does not stop the test.
    void save(QWidget &widget, const QString &state, const char *code, const char *look)
    {
        // Pending results and layout changes have to be handled before the grab, or the picture
        // would show the state before them.
        drainEvents();
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString file = QStringLiteral("viewer-%1-%2-%3.png").arg(state, code, look);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }
};

// Channels spread differently, so the three colour curves part: red rises evenly across, green
// is mostly dark (squared down the picture), blue sits in a narrow light band.
QImage colourTestImage(QSize size)
{
    // Both sides must be at least 2 pixels, since the positions are divided by size - 1 to make
    // the last row and column exactly 1. Halfway down, green is 0.5 * 0.5 * 255, about 64, while
    // blue runs only from 170 to 210.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const double down = double(y) / (size.height() - 1);
        for (int x = 0; x < size.width(); ++x) {
            const double across = double(x) / (size.width() - 1);
            image.setPixelColor(x, y,
                                QColor(qRound(across * 255), qRound(down * down * 255), 170 + qRound(across * 40)));
        }
    }
    return image;
}

// One viewer is led through progress, plain, split, eraser and error by answering its renders and
// changing its inputs; the histogram card gets a backdrop of its own. Six states in two languages
// and two looks make 24 pictures. The page is asserted before most of the grabs, so that a picture
// cannot silently show the wrong state.
TEST_F(ViewerScreenshots, EveryStateInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    const QImage photo = generatedPhoto(QSize(1200, 900));
    const QByteArray after = jpegOf(photo);
    // The grey version of the same photo makes the two sides of the split easy to tell apart.
    const QByteArray before = jpegOf(photo.convertToFormat(QImage::Format_Grayscale8));
    const QImage testImage = colourTestImage(QSize(480, 320));
    // Computed once outside the loops, as it depends on neither language nor theme.
    const Histogram histogram = await(Histogram::of(jpegOf(testImage)));

    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            // Declared before the viewer, which holds a pointer to zoom and an overlay using
            // eraser. Locals are destroyed in reverse order, so both outlive the viewer even when
            // an ASSERT leaves the test early.
            ZoomController zoom;
            EraserController eraser;
            PhotoViewerInputs inputs{.photoPath = QStringLiteral("/photos/sunset.jpg"), .zoom = &zoom};
            // render_ keeps the calls of the earlier rounds, so this viewer's own calls start at
            // the present count and not at 0.
            const qsizetype first = render_.count();
            auto viewer = showViewer(inputs, QSize(900, 600));
            save(*viewer, QStringLiteral("progress"), code, look);

            // The first of the two opening calls gets the edited picture and the second the one to
            // compare with.
            render_.answer(first, after);
            render_.answer(first + 1, before);
            drainEvents();
            ASSERT_EQ(shownPage(*viewer), "viewer-zoom");
            save(*viewer, QStringLiteral("plain"), code, look);

            inputs.compare = true;
            viewer->setInputs(inputs);
            ASSERT_EQ(shownPage(*viewer), "viewer-split");
            // The viewer is 900 wide, so a click at x = 270 should put the divider at 270 / 900 =
            // 0.3.
            QTest::mouseClick(viewer->findChild<QWidget *>("viewer-split"), Qt::LeftButton, {}, QPoint(270, 300));
            EXPECT_DOUBLE_EQ(viewer->split(), 0.3);
            for (const char *tag : {"viewer-tag-before", "viewer-tag-after"}) {
                const QWidget *label = viewer->findChild<QWidget *>(tag);
                EXPECT_TRUE(label->isVisible()) << tag;
                EXPECT_TRUE(viewer->rect().contains(label->geometry())) << tag;
            }
            save(*viewer, QStringLiteral("split"), code, look);

            // The builder captures by reference, so eraser must still exist whenever the viewer
            // calls it.
            inputs.overlay = ViewerOverlay{.key = QStringLiteral("eraser"), .build = [&](QSize size, QWidget *parent) {
                                               return new EraserOverlay(eraser, size, clock_, parent);
                                           }};
            viewer->setInputs(inputs);
            ASSERT_EQ(shownPage(*viewer), "viewer-overlay-stack");
            auto *overlay = viewer->findChild<EraserOverlay *>("viewer-eraser-overlay");
            ASSERT_NE(overlay, nullptr);
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(300, 200));
            QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(420, 380));
            // A zigzag to the upper right: step 1 goes to (440, 382), step 2 to (460, 368) and
            // step 8 to (580, 332). With the single click before it, this drag makes the two
            // strokes expected below.
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(overlay, QPoint(420 + step * 20, 380 - step * 6 + (step % 2) * 8));
            QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(580, 340));
            eraser.setRadius(0.05);
            // Built by hand as a move with no button held, which has to update the hover point
            // without adding a stroke. sendEvent delivers it before returning, so the result can
            // be checked at once.
            QMouseEvent hover(QEvent::MouseMove, QPointF(640, 240), overlay->mapToGlobal(QPointF(640, 240)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(overlay, &hover);
            EXPECT_EQ(overlay->hover(), QPointF(640, 240));
            EXPECT_EQ(eraser.strokes().size(), 2);
            save(*viewer, QStringLiteral("eraser"), code, look);

            inputs.overlay.reset();
            inputs.adjustments = Adjustments{.exposure = 0.7};
            viewer->setInputs(inputs);
            // The manual clock moves only when told to, so the time after the changed adjustment
            // has to be passed here before the newest call is failed.
            clock_.advance(milliseconds(8));
            render_.fail(render_.count() - 1, QStringLiteral("Unsupported image format"));
            drainEvents();
            ASSERT_EQ(shownPage(*viewer), "viewer-error");
            const auto *error = viewer->findChild<QLabel *>("viewer-error");
            // The label must be at least as tall as its wrapped text needs at this width, or the
            // message would be cut off.
            EXPECT_GE(error->height(), error->heightForWidth(error->width()));
            save(*viewer, QStringLiteral("error"), code, look);
            viewer.reset();

            QWidget backdrop;
            backdrop.resize(480, 320);
            auto *picture = new FittedImage(&backdrop);
            picture->setImage(testImage);
            picture->resize(backdrop.size());
            // Created after the picture, so it is stacked above it.
            auto *card = new HistogramCard(&backdrop);
            card->setHistogram(histogram);
            card->move(backdrop.width() - card->width() - 12, 12);
            // Shown last, because children made before their parent is shown appear together with
            // it.
            backdrop.show();
            save(backdrop, QStringLiteral("histogram"), code, look);
        }
    }
}

} // namespace
