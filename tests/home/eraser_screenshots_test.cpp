// Renders the editor window with the smart eraser and the clothing entries offscreen into PNG
// files under the build folder's "screenshots" (eraser-*.png): strokes on the canvas, an erase
// under way, a photo that can be restored, and the clothing sliders; wide and compact, light and
// dark, English and Vietnamese. Checks what a look would catch: the panel's texts cut off.
#include "home_rig.h"

#include "editing/eraser_controller.h"
#include "engine/render/editor_engine.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/home_page.h"
#include "ui/panels/studio_rail.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/viewer/photo_viewer.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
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

// A beach with a sun and a dark post to erase; without the post it is the "erased" picture.
QImage beach(bool withPost)
{
    QImage image(900, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(80, 140, 210));
    sky.setColorAt(1, QColor(190, 215, 235));
    painter.fillRect(QRect(0, 0, 900, 360), sky);
    painter.fillRect(QRect(0, 360, 900, 240), QColor(225, 200, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 215, 100));
    painter.drawEllipse(QPointF(680, 150), 60, 60);
    if (withPost) {
        painter.setBrush(QColor(60, 45, 35));
        painter.drawRect(QRect(300, 250, 24, 220));
    }
    return image;
}

struct State {
    const char *name;
    StudioPanel panel;
    bool erased;  // the photo has an erased base image
    bool strokes; // two strokes painted over the post
    bool busy;    // an erase is running
};

const State kStates[] = {
    {"strokes", StudioPanel::eraser, false, true, false},
    {"busy", StudioPanel::eraser, false, true, true},
    {"restore", StudioPanel::eraser, true, false, false},
    {"clothing", StudioPanel::clothing, false, false, false},
};

class EraserScreenshots : public HomeRig {
protected:
    void SetUp() override
    {
        const QString path = photosDir() + QStringLiteral("/IMG_2001.jpg");
        ASSERT_TRUE(beach(true).save(path, "JPEG", 90));
        photo_ = library().add(path);
        library().setAdjustments(*photo_, {.clothSmooth = 0.2, .clothWrinkle = 0.45}, QStringLiteral("Edit"));
    }

    std::unique_ptr<RouteStack> window(const State &state, QSize size)
    {
        const QString base = EditorEngine::basePathFor(photo_->path);
        QFile::remove(base);
        if (state.erased) {
            EditorEngine::createSidecarDir(base);
            EXPECT_TRUE(beach(false).save(base, "PNG"));
            library().sourceChanged(*photo_);
        }
        auto routes = std::make_unique<RouteStack>();
        auto *page = new HomePage(controller());
        routes->setRoot(page);
        routes->resize(size);
        routes->show();
        drainEvents();
        if (size.width() < kWideFromWidth)
            page->compactRailTap(state.panel);
        else
            page->_select(state.panel);
        EraserController &eraser = *page->state().eraser;
        if (state.strokes) {
            eraser.setRadius(0.03);
            eraser.begin(QPointF(312.0 / 900, 270.0 / 600));
            eraser.extend(QPointF(312.0 / 900, 450.0 / 600));
            eraser.endStroke();
            eraser.setRadius(0.015);
            eraser.begin(QPointF(0.6, 0.8));
            eraser.endStroke();
        }
        if (state.busy)
            eraser.setBusy(true);
        drainEvents();
        clock_.advance(StudioRail::kTint);
        EXPECT_TRUE(processEventsUntil([&] {
            clock_.advance(PhotoViewer::kDebounce);
            // The viewer is no QObject type of its own: found by its key, in the layout shown.
            for (QWidget *shown : routes->findChildren<QWidget *>(QStringLiteral("photo-viewer"))) {
                auto *viewer = static_cast<PhotoViewer *>(shown);
                if (shown->isVisibleTo(routes.get()))
                    return viewer->afterBytes().has_value() && !viewer->rendering();
            }
            return false;
        }));
        drainEvents();
        return routes;
    }

    static void save(QWidget &widget, const QString &file)
    {
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    // Every shown text of the panel stays inside the frame, and a button's label inside the button.
    static void expectNothingCutOff(QWidget &frame)
    {
        for (QWidget *child : frame.findChildren<QWidget *>()) {
            if (!child->isVisibleTo(&frame))
                continue;
            if (qobject_cast<QLabel *>(child) || qobject_cast<QPushButton *>(child)) {
                EXPECT_LE(child->mapTo(&frame, QPoint(child->width(), 0)).x(), frame.width())
                    << child->objectName().toStdString();
            }
            if (auto *button = qobject_cast<QPushButton *>(child)) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->objectName().toStdString() << ": " << button->text().toStdString();
            }
        }
    }

    PhotoPtr photo_;
};

TEST_F(EraserScreenshots, EveryStateWideAndCompactInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const auto &[size, shape] :
                 {std::pair{QSize(1440, 900), "wide"}, std::pair{QSize(899, 800), "compact"}}) {
                for (const State &state : kStates) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(state.name, shape, code, look).toStdString());
                    const auto routes = window(state, size);
                    save(*routes, QStringLiteral("eraser-%1-%2-%3-%4.png").arg(state.name, shape, code, look));
                    auto *frame = routes->findChild<QWidget *>(QStringLiteral("panel-frame"));
                    ASSERT_NE(frame, nullptr);
                    expectNothingCutOff(*frame);
                }
            }
        }
    }
}

} // namespace
