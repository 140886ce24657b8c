// Renders the editor window offscreen into PNG files under the build folder's "screenshots": wide
// and compact with their empty regions, the help sheet and the shortcuts sheet, in English and
// Vietnamese, light and dark, so that a person can look at them; and checks what a look would
// catch: cut-off texts, untranslated texts and the sheets' measures.
#include "home_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/home_keys.h"
#include "ui/home/home_sheets.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The fixture splits each check in three: window() builds the screen and opens a sheet on it,
// save() writes it to a file, and expectNothingCutOff() measures its labels. The returned stack
// must stay alive while a test uses pointers found in it.
class HomeScreenshots : public HomeRig {
protected:
    // The window as the root of a route stack, as the application shows it.
    std::unique_ptr<RouteStack> window(QSize size, const std::function<void(HomePage &)> &open = {})
    {
        auto routes = std::make_unique<RouteStack>();
        auto *page = new HomePage(controller());
        routes->setRoot(page);
        routes->resize(size);
        routes->show();
        // Events are drained twice: here so that the page has its size and layout before open puts
        // a sheet over it, and again after open so that the sheet is laid out before a caller
        // grabs or measures it.
        drainEvents();
        if (open)
            open(*page);
        drainEvents();
        return routes;
    }

    static void save(QWidget &widget, const QString &file)
    {
        // RGB32 has no alpha channel, so the file is opaque whatever the widget leaves unpainted.
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    static void expectNothingCutOff(QWidget &screen)
    {
        // A wrapping label may be narrower than its text on one line, so its height is compared
        // with what the text needs at the present width. A label that does not wrap is compared by
        // width. Hidden and empty labels are skipped, as they show nothing that could be cut.
        for (QLabel *label : screen.findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&screen) || label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            }
        }
    }
};

TEST_F(HomeScreenshots, WideCompactAndTheSheetsInBothLanguagesLightAndDark)
{
    // QImage::save does not create folders, so this comes first. mkpath also succeeds when the
    // folder is already there, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        // Theme and language are set for the whole process, before any window of the round is
        // built. Each of the four combinations writes four files (wide, compact, help, shortcuts),
        // 16 in all, and the names carry code and look so that none overwrites another.
        applyTheme(*qApp, buildTheme(brightness, false));
        const StudioColors colors = brightness == Brightness::light ? StudioColors::light() : StudioColors::dark();
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            for (const auto &[size, shape] :
                 {std::pair{QSize(1440, 900), "wide"}, std::pair{QSize(899, 800), "compact"}}) {
                const auto routes = window(size);
                save(*routes, QStringLiteral("home-%1-%2-%3.png").arg(shape, code, look));
                // The pixel read below is at (8, 64), near the left edge, clear of the view in the
                // middle.
                const QImage image = routes->grab().toImage();
                // The canvas now holds the empty canvas view in its middle: its margin shows the region.
                EXPECT_EQ(QColor(image.pixel(8, 56 + 8)), colors.background) << "the canvas region in the page colour";
            }
            const auto help = window(QSize(1440, 900), [](HomePage &page) { page._showHelp(); });
            auto *helpSheet = help->findChild<HelpSheet *>();
            // An ASSERT, because the next lines dereference the sheet.
            ASSERT_NE(helpSheet, nullptr);
            EXPECT_EQ(helpSheet->findChild<QLabel *>("help-text")->width(), HelpSheet::kTextWidth);
            expectNothingCutOff(*helpSheet);
            save(*help, QStringLiteral("home-help-%1-%2.png").arg(code, look));

            const auto shortcuts = window(QSize(1440, 900), [](HomePage &page) { page._showShortcuts(); });
            auto *sheet = shortcuts->findChild<ShortcutsSheet *>();
            ASSERT_NE(sheet, nullptr);
            const QList<ShortcutRow> &rows = shortcutRows();
            // The count is pinned, so adding or removing a shortcut means changing it here. The
            // labels are numbered from 0, shortcut-keys-0 to shortcut-keys-12.
            ASSERT_EQ(rows.size(), 13);
            for (int row = 0; row < rows.size(); ++row) {
                auto *keys = sheet->findChild<QLabel *>(QStringLiteral("shortcut-keys-%1").arg(row));
                ASSERT_NE(keys, nullptr);
                EXPECT_EQ(keys->text(), rows[row].keys) << "key texts stand as they are";
                EXPECT_EQ(keys->width(), ShortcutsSheet::kKeyColumn);
                EXPECT_GE(keys->font().weight(), QFont::Bold);
            }
            EXPECT_EQ(sheet->findChild<QWidget *>("shortcuts-rows")->width(), ShortcutsSheet::kWidth);
            expectNothingCutOff(*sheet);
            save(*shortcuts, QStringLiteral("home-shortcuts-%1-%2.png").arg(code, look));
        }
    }
}

TEST_F(HomeScreenshots, EveryTextOfTheSheetsIsTranslatedButTheKeysAndTheName)
{
    QStringList allowed{QStringLiteral("Lumivare")};
    for (const ShortcutRow &row : shortcutRows())
        allowed << row.keys;
    // The top bar shows the working folder by its name, with its path as the tooltip.
    allowed << QStringLiteral("photos") << photosDir();
    // The two lambdas have different types, so std::function brings them into one list. The helper
    // gets a function that builds a window, not a finished one, and a new window is made whenever
    // it is called.
    for (const auto &open : std::vector<std::function<void(HomePage &)>>{
             [](HomePage &page) { page._showHelp(); }, [](HomePage &page) { page._showShortcuts(); }}) {
        const QStringList left =
            untranslatedTexts([&]() -> std::unique_ptr<QWidget> { return window(QSize(1440, 900), open); }, allowed);
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(HomeScreenshots, TheSheetsAreRoutesOfTheirNamesThatCloseByTheirButton)
{
    for (const auto &[name, button] : {std::pair{"help", "help-close"}, std::pair{"shortcuts", "shortcuts-close"}}) {
        SCOPED_TRACE(name);
        const auto routes = window(QSize(1440, 900), [&](HomePage &page) {
            if (QLatin1String(name) == QLatin1String("help"))
                page._showHelp();
            else
                page._showShortcuts();
        });
        // Two routes: the page as the root and the sheet above it. The button is then looked up in
        // top(), so a button of the page below cannot be taken for it.
        ASSERT_EQ(routes->depth(), 2);
        auto *close = routes->top()->findChild<QPushButton *>(button);
        ASSERT_NE(close, nullptr);
        // This is the English text, so the test needs English as the current language.
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        close->click();
        drainEvents();
        EXPECT_EQ(routes->depth(), 1);
    }
}

} // namespace
