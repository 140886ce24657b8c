// The export dialog of the editor window: Ctrl+E opens it over the window, its header closes it,
// and every text of it is translated.
#include "export_rig.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/dialog_header.h"
#include "ui/home/home_page.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// These tests go in through the editor page and its key handling, where openDialog() of the rig
// would put the dialog over a bare widget. window() fills the same stack_, so the rig's destructor
// takes it down as usual.
class ExportDialogTest : public ExportRig {
protected:
    // The editor window as the root of a route stack, as the application shows it.
    HomePage &window(HomeActions actions = {})
    {
        // Loads the preferences before the page is built, so whatever reads the export settings
        // finds the stored ones.
        exports();
        stack_ = std::make_unique<RouteStack>();
        auto *page = new HomePage(controller(), std::move(actions));
        stack_->setRoot(page);
        stack_->resize(1440, 900);
        stack_->show();
        stack_->activateWindow();
        drainEvents();
        return *page;
    }
    void pressCtrlE()
    {
        // The press goes to the focused widget, as a real one would, and climbs through its
        // parents until one accepts it. With no focus it starts at the stack. Ctrl with the fifth
        // letter carries the control character 5 as its text.
        QWidget *focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
        QApplication::sendEvent(focus ? focus : stack_.get(), &press);
        drainEvents();
    }
};

TEST_F(ExportDialogTest, CtrlEOpensTheDialogOnceAndItsCloseButtonClosesIt)
{
    // Nothing is ticked, so the selected photo is the one target behind "Export 1 photo(s)" below.
    library().select(addPhoto("a.jpg")->path);
    window();
    pressCtrlE();
    // The page is the first route and the dialog the second.
    ASSERT_EQ(stack_->depth(), 2);
    auto *dialog = qobject_cast<ExportDialog *>(stack_->top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->card()->size(), QSize(ExportDialog::kWidth, ExportDialog::kHeight));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("dialog-header-title"))->text(), QStringLiteral("Export"));
    EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("export-quick"))->text(),
              QStringLiteral("Export 1 photo(s)"));

    pressCtrlE();
    EXPECT_EQ(stack_->depth(), 2) << "the window under the dialog takes no keys";

    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("dialog-close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(stack_->depth(), 1);
}

TEST_F(ExportDialogTest, AGivenExportActionTakesThePlaceOfTheDialog)
{
    QWidget *openedOver = nullptr;
    // The action receives the page itself as the widget to open over. Nothing is pushed on the
    // stack, so the depth stays at 1.
    HomePage &page = window({.openExport = [&](QWidget *screen) { openedOver = screen; }});
    pressCtrlE();
    EXPECT_EQ(openedOver, &page);
    EXPECT_EQ(stack_->depth(), 1);
}

TEST_F(ExportDialogTest, AnOpenDialogFollowsANewLanguage)
{
    // Switched on before the dialog opens, so the opacity slider is among the details in use when
    // the language changes.
    exports().updateWatermark({.enabled = true});
    window();
    pressCtrlE();
    ASSERT_EQ(stack_->depth(), 2);
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    drainEvents();
    // No photo was added, so the number put into the translated text is 0.
    EXPECT_EQ(stack_->findChild<QPushButton *>(QStringLiteral("export-quick"))->text(),
              l10n::tr(QStringLiteral("Export {n} photo(s)"), {{QStringLiteral("n"), 0}}));
    EXPECT_EQ(stack_->findChild<QWidget *>(QStringLiteral("export-wm-opacity"))
                  ->findChild<QLabel *>(QStringLiteral("slider-label"))
                  ->text(),
              l10n::tr(QStringLiteral("Opacity")));
    EXPECT_EQ(stack_->findChild<QLabel *>(QStringLiteral("dialog-header-title"))->text(),
              l10n::tr(QStringLiteral("Export")));
    // Guards the comparisons above: if tr() handed the English word back, they would pass for a
    // dialog that never changed its texts.
    EXPECT_NE(l10n::tr(QStringLiteral("Opacity")), QStringLiteral("Opacity"));
    // The language belongs to the whole process, and other tests compare with English texts.
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

TEST_F(ExportDialogTest, EveryTextIsTranslatedButTheFolder)
{
    // Sequence names bring out the prefix field and the enabled watermark its details, so their
    // texts are checked too.
    exports().update({.naming = NamingMode::sequence});
    exports().updateWatermark({.enabled = true});
    library().select(addPhoto("a.jpg")->path);
    // The folder path is data and stays the same in each language, so it is listed as an
    // exception. The size leaves 48 pixels beyond the card both ways.
    const QStringList left = untranslatedTexts(
        [&]() -> std::unique_ptr<QWidget> { return std::make_unique<ExportDialog>(controller(), chooser()); },
        {exportDir()}, QSize(ExportDialog::kWidth + 48, ExportDialog::kHeight + 48));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
