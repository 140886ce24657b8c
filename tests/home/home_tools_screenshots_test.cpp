// Renders the editor window's tools offscreen into PNG files under the build folder's
// "screenshots": the rail with the presets panel of a photo, a tool without a photo, the booth
// entry, and the compact strip with its sheet open and closed, in English and Vietnamese, light
// and dark; and checks what a look would catch: texts cut off at the column's edge and texts
// left untranslated.
#include "home_rig.h"

#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/home_page.h"
#include "ui/panels/studio_rail.h"
#include "ui/shell/editor_gate.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

struct Shot {
    const char *name;
    QSize size;
    bool photo;
    StudioPanel panel;
    bool sheetOpen; // compact only
};

const Shot kShots[] = {
    {"wide-looks", QSize(1440, 900), true, StudioPanel::looks, false},
    {"wide-adjust-no-photo", QSize(1440, 900), false, StudioPanel::adjust, false},
    {"wide-crop", QSize(1440, 900), true, StudioPanel::crop, false},
    {"wide-booth", QSize(1440, 900), false, StudioPanel::booth, false},
    {"compact-strip", QSize(899, 800), true, StudioPanel::crop, false},
    {"compact-sheet", QSize(899, 800), true, StudioPanel::crop, true},
    {"compact-booth", QSize(899, 800), false, StudioPanel::booth, true},
};

class HomeToolsScreenshots : public HomeRig {
protected:
    // The window behind its gate as the root of a route stack, as the application shows it.
    std::unique_ptr<RouteStack> window(const Shot &shot)
    {
        auto routes = std::make_unique<RouteStack>();
        auto *gate = new EditorGate(controller());
        routes->setRoot(gate);
        routes->resize(shot.size);
        routes->show();
        drainEvents();
        HomePage &page = *gate->home();
        if (shot.sheetOpen)
            page.compactRailTap(shot.panel);
        else
            page._select(shot.panel);
        drainEvents();
        // The current entry's tint fades in on the window's clock.
        clock_.advance(StudioRail::kTint);
        drainEvents();
        return routes;
    }

    static void save(QWidget &widget, const QString &file)
    {
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    // A row that scrolls sideways by design (the presets' categories) runs past the column.
    static bool inSidewaysScroll(QWidget *child, QWidget &frame)
    {
        for (QWidget *up = child->parentWidget(); up && up != &frame; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up))
                return scroll->widget() && scroll->widget()->width() > scroll->viewport()->width();
        return false;
    }

    // Every shown text of the frame stays inside the frame, and a button's label inside the button.
    static void expectNothingCutOff(QWidget &frame)
    {
        for (QWidget *child : frame.findChildren<QWidget *>()) {
            const bool text = qobject_cast<QLabel *>(child) || qobject_cast<QPushButton *>(child);
            if (!text || !child->isVisibleTo(&frame) || inSidewaysScroll(child, frame))
                continue;
            EXPECT_LE(child->mapTo(&frame, QPoint(child->width(), 0)).x(), frame.width())
                << child->objectName().toStdString();
            if (auto *button = qobject_cast<QPushButton *>(child)) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->objectName().toStdString() << ": " << button->text().toStdString();
            }
        }
    }
};

TEST_F(HomeToolsScreenshots, TheRailStripAndPanelsInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    library().add(makeImage(photosDir(), "a.jpg"));
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const Shot &shot : kShots) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(shot.name), look, code).toStdString());
                if (shot.photo)
                    library().select(photosDir() + QStringLiteral("/a.jpg"));
                else
                    library().select(QString()); // no photo of that path: none selected
                const auto routes = window(shot);
                save(*routes, QStringLiteral("panels-home-%1-%2-%3.png").arg(QLatin1String(shot.name), code, look));
                auto *frame = routes->findChild<QWidget *>(QStringLiteral("panel-frame"));
                ASSERT_NE(frame, nullptr);
                const bool compact = shot.size.width() < kWideFromWidth;
                EXPECT_EQ(frame->isVisibleTo(routes.get()), !compact || shot.sheetOpen);
                if (frame->isVisibleTo(routes.get()))
                    expectNothingCutOff(*frame);
            }
        }
    }
}

TEST_F(HomeToolsScreenshots, EveryTextOfTheToolsIsTranslated)
{
    library().add(makeImage(photosDir(), "a.jpg"));
    // Names: the frame styles "Tết" and "Halloween" are called so in both languages, and so are
    // the folder and the photo (the top bar's title and the status bar's name).
    const QStringList allowed = {
        QStringLiteral("Tết"), QStringLiteral("Halloween"), QStringLiteral("photos"), QStringLiteral("photos ▾"),
        photosDir(),           QStringLiteral("a.jpg")};
    for (const Shot &shot : kShots) {
        SCOPED_TRACE(shot.name);
        if (shot.photo)
            library().select(photosDir() + QStringLiteral("/a.jpg"));
        else
            library().select(QString()); // no photo of that path: none selected
        const QStringList left =
            untranslatedTexts([&]() -> std::unique_ptr<QWidget> { return window(shot); }, allowed, shot.size);
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
