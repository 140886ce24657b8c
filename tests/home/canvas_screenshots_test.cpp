// Renders the retouch canvas, filmstrip and status bar offscreen into PNG files under the build
// folder's "screenshots" (canvas-*.png) in each state a person checks by looking, wide and compact,
// light and dark, English and Vietnamese; and checks that none of their texts stayed untranslated.
#include "home_rig.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/retouch_canvas.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/viewer/photo_viewer.h"
#include "ui/widgets/live_view_image.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// A picture with something to see: a sky-to-earth gradient and a sun.
QImage scene(QSize size, QColor top, QColor bottom)
{
    // The image starts with undefined pixels; the gradient fill covers its whole rectangle before
    // the sun is drawn, so none show through.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 210, 90));
    painter.setPen(Qt::NoPen);
    // Position and radius scale with the size: at 600x400 the centre is (420, 140) and the radius
    // 48, so the sun stays round at other proportions.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), size.height() * 0.12, size.height() * 0.12);
    return image;
}

// Encodes in memory, in the form in which the camera host and the canvas take their pictures.
QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// Keeps one library and one controller for the whole test while window() builds a new page per
// state. What a state changes in the controller therefore outlives its window and has to be undone
// by the test.
class CanvasScreenshots : public HomeRig {
protected:
    void SetUp() override
    {
        // The top colours differ from photo to photo, so the four can be told apart in the
        // filmstrip.
        const QColor tops[] = {QColor(70, 130, 200), QColor(200, 120, 80), QColor(90, 160, 120), QColor(150, 90, 170)};
        for (int i = 0; i < 4; ++i) {
            const QString path = photosDir() + QStringLiteral("/IMG_%1.jpg").arg(1001 + i);
            ASSERT_TRUE(scene(QSize(600, 400), tops[i], QColor(40, 50, 40)).save(path, "JPEG", 90));
            QFile file(path);
            // setFileTime needs an open file, and ReadWrite opens it without truncating the
            // picture just written.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // The minute is the loop index, so the times run from 10:00 to 10:03 and IMG_1004 is
            // the newest. Without set times the order would hang on how fast the files were
            // written.
            ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 6, 1), QTime(10, i), Qt::UTC),
                                         QFileDevice::FileModificationTime));
        }
        controller();
    }

    // The window as the root of a route stack, as the application shows it, with the newest photo
    // selected and rendered.
    std::unique_ptr<RouteStack> window(QSize size, const std::function<void(HomePage &)> &open = {})
    {
        // The page is new on each call and `page` moves to it, so canvas() refers to the window
        // built last.
        auto routes = std::make_unique<RouteStack>();
        page = new HomePage(controller());
        routes->setRoot(page);
        routes->resize(size);
        routes->show();
        // front() needs at least one visible photo, and it is the newest one only under the
        // newest-first sort; hence the view is put back between states.
        library().select(library().visible().front()->path);
        // The same number again would clear it.
        if (library().selected()->rating != 3)
            library().setRating(*library().selected(), 3);
        // The layout has to settle before `open` runs, because some states call canvas(), which
        // depends on the layout shown.
        drainEvents();
        if (open)
            open(*page);
        // The states write straight into the page's state fields, so the page has to be told to
        // show them.
        page->refresh();
        drainEvents();
        // There is no viewer while the live view is shown, and then there is no render to wait
        // for.
        if (PhotoViewer *viewer = canvas().viewer()) {
            // The viewer's debounce runs on the manual clock.
            EXPECT_TRUE(processEventsUntil([&] {
                clock_.advance(PhotoViewer::kDebounce);
                return viewer->afterBytes().has_value() && !viewer->rendering();
            }));
        }
        drainEvents();
        return routes;
    }

    // The wide and the compact layout have a canvas each; searching the whole page could return
    // the hidden one. Needs a page from window().
    RetouchCanvas &canvas()
    {
        const bool wide = page->layoutShown() == HomeLayout::wide;
        return *page->findChild<QWidget *>(wide ? "home-canvas" : "home-compact-canvas")->findChild<RetouchCanvas *>();
    }

    static void save(QWidget &widget, const QString &file)
    {
        // grab() paints the widget into a pixmap without a screen; RGB32 then drops the alpha
        // channel, so the PNG is opaque.
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The format follows from the file suffix. QImage::save creates no folders, so the test
        // makes the directory first.
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    // The frame is sent after the canvas has had time to put up its live view, and the wait ends
    // when that view has a non-empty picture rectangle. A grab before that would show no picture.
    void startLive()
    {
        controller().tether().setMirror(false);
        await(controller().camera().startLiveView(true));
        drainEvents();
        cameraHost_.sendLiveViewFrame(jpeg(scene(QSize(640, 426), QColor(30, 40, 60), QColor(120, 100, 80))));
        EXPECT_TRUE(
            processEventsUntil([&] { return canvas().liveView() && !canvas().liveView()->pictureRect().isEmpty(); }));
    }

    // `name` becomes part of the file name and is also the key by which the translation test finds
    // a state.
    struct State {
        const char *name;
        std::function<void(CanvasScreenshots &, HomePage &)> open;
    };

    // The list is built once and shared by both tests, but googletest makes a new fixture for
    // each. The lambdas therefore take the rig as an argument; a captured `this` would dangle in
    // the second test.
    static const std::vector<State> &states()
    {
        static const std::vector<State> list{
            {"live", [](CanvasScreenshots &rig, HomePage &) { rig.startLive(); }},
            {"countdown",
             [](CanvasScreenshots &rig, HomePage &) {
                 rig.controller().tether().setCountdown(3);
                 rig.controller().shutter().shoot();
             }},
            {"original", [](CanvasScreenshots &, HomePage &page) { page.state().showOriginal = true; }},
            {"zoom-fit", [](CanvasScreenshots &, HomePage &) {}},
            {"zoom-800", [](CanvasScreenshots &, HomePage &page) { page._setZoom(8); }},
            {"histogram",
             [](CanvasScreenshots &rig, HomePage &page) {
                 // Must come before _rendered(), which ignores pictures while the histogram is
                 // off.
                 page.state().showHistogram = true;
                 rig.canvas()._rendered(jpeg(scene(QSize(300, 200), QColor(70, 130, 200), QColor(40, 50, 40))));
                 EXPECT_TRUE(processEventsUntil([&] { return page.state().histogram.has_value(); }));
             }},
            {"drop", [](CanvasScreenshots &, HomePage &page) { page.state().dragging = true; }},
            {"strip-large", [](CanvasScreenshots &, HomePage &) {}},
            {"strip-small", [](CanvasScreenshots &, HomePage &page) { page.state().filmstrip = FilmstripSize::small; }},
            {"filtered",
             [](CanvasScreenshots &rig, HomePage &) {
                 // Changes the library and not the page, so it lasts beyond the window until the
                 // view is set back.
                 rig.library().setView({.filter = PhotoFilter::marked, .sort = PhotoSort::name});
             }},
        };
        return list;
    }

    // Null until window() runs, and not to be used once the returned stack is gone.
    HomePage *page = nullptr;
};

// Two looks, two languages, two shapes and ten states give 80 pictures, with names such as
// canvas-live-wide-en-light.png.
TEST_F(CanvasScreenshots, EveryStateWideAndCompactInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            // Set before the window is built, so that its texts are made in this language.
            l10n::Language::instance().set(language);
            for (const auto &[size, shape] :
                 {std::pair{QSize(1440, 900), "wide"}, std::pair{QSize(899, 800), "compact"}}) {
                for (const State &state : states()) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(state.name, shape, code, look).toStdString());
                    auto routes = window(size, [&](HomePage &shown) { state.open(*this, shown); });
                    save(*routes, QStringLiteral("canvas-%1-%2-%3-%4.png").arg(state.name, shape, code, look));
                    // A label narrower than its size hint cuts its text off. Wrapping labels are
                    // left out because they may be narrower and grow in height instead.
                    for (QLabel *label : routes->findChildren<QLabel *>()) {
                        if (label->isVisibleTo(routes.get()) && !label->wordWrap() && !label->text().isEmpty() &&
                            label->objectName().startsWith(QStringLiteral("status"))) {
                            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                        }
                    }
                    // Measured by the text itself plus 4 pixels and not by the size hint: a text
                    // 36 pixels wide needs a button of at least 40.
                    if (auto *zoom = routes->findChild<QPushButton *>("zoom-label");
                        zoom && zoom->isVisibleTo(routes.get())) {
                        EXPECT_GE(zoom->width(), zoom->fontMetrics().horizontalAdvance(zoom->text()) + 4)
                            << "the zoom read-out fits: " << zoom->text().toStdString();
                    }
                    // The window goes before the camera and the shutter are reset, so no page has
                    // to follow those changes.
                    routes.reset();
                    // Each state starts from the same library and camera.
                    if (controller().camera().liveViewActive())
                        await(controller().camera().stopLiveView());
                    // A countdown left running would show up in the next state's window.
                    if (controller().shutter().countdown())
                        controller().shutter().cancel();
                    library().setView({.filter = PhotoFilter::all, .sort = PhotoSort::newest});
                    drainEvents();
                }
            }
        }
    }
}

// Builds four of the states in both shapes and expects the list of untranslated texts to come back
// empty.
TEST_F(CanvasScreenshots, EveryTextOfTheCanvasStripAndStatusBarIsTranslated)
{
    // File names and the numbers stand as they are.
    // The top bars show the working folder by its name, with its path as the tooltip.
    QStringList allowed{QStringLiteral("photos"), QStringLiteral("photos ▾"), photosDir()};
    for (const PhotoPtr &photo : library().visible())
        allowed << photo->fileName();
    for (const char *name : {"original", "drop", "filtered", "countdown"}) {
        SCOPED_TRACE(name);
        // The state is looked up by the characters of its name, as comparing the two pointers
        // would not be reliable. A misspelt name ends the test at the assertion below.
        const State *state = nullptr;
        for (const State &candidate : states())
            if (QLatin1String(candidate.name) == QLatin1String(name))
                state = &candidate;
        ASSERT_NE(state, nullptr);
        for (const QSize size : {QSize(1440, 900), QSize(899, 800)}) {
            const QStringList left = untranslatedTexts(
                [&]() -> std::unique_ptr<QWidget> {
                    // The reset stands at the start of the builder because the finished window is
                    // handed away. It clears what the previous build left in the shutter and the
                    // library.
                    if (controller().shutter().countdown())
                        controller().shutter().cancel();
                    library().setView({.filter = PhotoFilter::all, .sort = PhotoSort::newest});
                    return window(size, [&](HomePage &shown) { state->open(*this, shown); });
                },
                allowed, size);
            EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

} // namespace
