// The kiosk look picker and its apply dialog over a controller on the fake backend, with the
// desktop's browser recording what it is asked to open.
#include "kiosk_studio/studio_kiosk_rig.h"

#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/page/kiosk_theme_apply.h"
#include "kiosk/page/kiosk_theme_picker.h"
#include "kiosk/page/kiosk_theme_shot.h"
#include "kiosk/settings/kiosk_settings.h"
#include "support/untranslated_texts.h"

#include <QGraphicsOpacityEffect>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

#include <optional>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Opens the picker on the rig's window and reads it through widget keys. The helpers look widgets
// up anew at each call, because the apply dialog comes and goes above the picker.
class KioskThemePickerTest : public StudioKioskRig {
protected:
    KioskThemePickerTest() { window->show(); }

    void open()
    {
        // The task ends when the picker closes, which pickerClosed() relies on. Opening again
        // replaces the earlier task.
        showing_.emplace(showKioskThemePicker(root, *controller));
        drainEvents();
        ASSERT_EQ(topName(), "theme-picker");
        picker_ = qobject_cast<ThemePicker *>(window->top());
    }
    // False as well when no picker has been opened yet.
    bool pickerClosed() const { return showing_ && showing_->isReady(); }
    QPushButton *button(const char *key) const { return keyed<QPushButton>(QString::fromLatin1(key)); }
    // Looks for a label first and then for a button. The text returned for neither makes a missing
    // widget show up as a readable mismatch instead of a crash.
    QString textOf(const char *key) const
    {
        if (auto *label = keyed<QLabel>(QString::fromLatin1(key)))
            return label->text();
        if (auto *push = keyed<QPushButton>(QString::fromLatin1(key)))
            return push->text();
        return QStringLiteral("<none>");
    }
    // A label of a tile, by the tile's key.
    QLabel *inTile(const char *tile, const char *key) const
    {
        // The same label keys occur in several tiles, so the search is confined to the one tile.
        QWidget *outer = keyed(QString::fromLatin1(tile));
        return outer ? outer->findChild<QLabel *>(QString::fromLatin1(key)) : nullptr;
    }
    // Null whenever something else is on top, which the callers use to see that the dialog has
    // closed.
    ThemeApplyDialog *applyDialog() const { return qobject_cast<ThemeApplyDialog *>(window->top()); }
    // Focuses the look and presses the action button, which opens the apply dialog.
    void openApply(const char *look)
    {
        click(QStringLiteral("theme-") + QString::fromLatin1(look));
        click(QStringLiteral("theme-use"));
        // Holds only for a look with a catalogue entry. For any other, the action button stores
        // the look and closes the picker.
        ASSERT_EQ(topName(), "theme-apply");
    }
    void waitSaved()
    {
        // A save that succeeds takes the dialog away and one that fails leaves it, so either a
        // missing dialog or an idle one ends the wait.
        ASSERT_TRUE(processEventsUntil([this] { return !applyDialog() || !applyDialog()->saving(); }));
        drainEvents();
    }
    // Returns the targets of all saves so far, oldest first. A test that saves more than once has
    // to look at the last one.
    QStringList sentTargets() const
    {
        QStringList targets;
        for (const HttpRequest &request : backend.requestsTo("POST", QStringLiteral("/kiosk/themes/use")))
            targets << QJsonDocument::fromJson(request.body).object().value(u"target").toString();
        return targets;
    }

    std::optional<QCoro::Task<>> showing_;
    QPointer<ThemePicker> picker_;
};

// The look and the screen are chosen separately. The key of the preview names both, so it shows
// that each click changed one and kept the other.
TEST_F(KioskThemePickerTest, OpensOnTheLookInForceAndThePinScreen)
{
    controller->kiosk().update({.themeId = QStringLiteral("mirelo")});
    open();
    EXPECT_EQ(picker_->focused().id, "mirelo");
    EXPECT_TRUE(button("theme-screen-welcome")->isChecked());
    EXPECT_FALSE(button("theme-screen-shooting")->isChecked());
    EXPECT_TRUE(keyed(QStringLiteral("theme-preview"))->findChild<KioskThemeShot *>("theme-shot-mirelo-welcome"));

    click(QStringLiteral("theme-screen-qr"));
    EXPECT_EQ(picker_->screen(), "qr");
    EXPECT_TRUE(button("theme-screen-qr")->isChecked());
    EXPECT_FALSE(button("theme-screen-welcome")->isChecked());
    EXPECT_TRUE(keyed(QStringLiteral("theme-preview"))->findChild<KioskThemeShot *>("theme-shot-mirelo-qr"));
    // Changing the look keeps the QR screen: the preview goes from mirelo-qr to christmas-qr and
    // not back to welcome.
    click(QStringLiteral("theme-christmas"));
    EXPECT_TRUE(keyed(QStringLiteral("theme-preview"))->findChild<KioskThemeShot *>("theme-shot-christmas-qr"));
}

TEST_F(KioskThemePickerTest, ThePickerKeepsItsDistanceFromTheWindowEdgesUpToItsLargestSize)
{
    struct Case {
        QSize window;
        QRect card;
    };
    // At 1000 x 700 a margin of 32 on each side leaves 936 x 636. At 1400 x 900 the margins would
    // leave 1336 x 836, above the largest size of 1080 x 720, so the card is centred at (1400 -
    // 1080) / 2 = 160 and (900 - 720) / 2 = 90.
    const Case cases[] = {
        {{1000, 700}, {32, 32, 936, 636}},
        {{1400, 900}, {160, 90, 1080, 720}},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.width());
        // The picker stays open throughout, so the card has to follow a resize and not only be
        // right when it opens.
        window->resize(c.window);
        drainEvents();
        EXPECT_EQ(picker_->card()->geometry(), c.card);
    }
}

// With no catalogue entry the look is a matter of this kiosk's settings alone: using it stores its
// id and closes the picker.
TEST_F(KioskThemePickerTest, ALocalLookInForceIsInUseAndAnotherIsStoredOnUse)
{
    open();
    EXPECT_EQ(textOf("theme-use"), "In use");
    // Using the look already in force would change nothing, so the button is disabled and says so.
    EXPECT_FALSE(button("theme-use")->isEnabled());
    EXPECT_TRUE(inTile("theme-classic", "theme-in-use")->isVisible());
    EXPECT_EQ(inTile("theme-classic", "theme-in-use")->text(), "In use: Booths");
    EXPECT_FALSE(inTile("theme-mirelo", "theme-in-use")->isVisible());
    EXPECT_FALSE(keyed(QStringLiteral("theme-where"))->isVisible()) << "no catalogue entry";

    click(QStringLiteral("theme-christmas"));
    EXPECT_EQ(textOf("theme-use"), "Use this look");
    ASSERT_TRUE(button("theme-use")->isEnabled());
    click(QStringLiteral("theme-use"));
    EXPECT_EQ(controller->kiosk().themeId(), "christmas");
    EXPECT_TRUE(pickerClosed());
    // The backend is not asked, because a local look has no places to be assigned to.
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/kiosk/themes/use")), 0);
}

// Two sources can name a look for the booths, the account and the local settings, and the
// account's wins. The local choice is stored all the same.
TEST_F(KioskThemePickerTest, TheAccountsBoothLookStaysInForceOverAStoredLocalLook)
{
    reportAccount({}, {{"kiosk", "mirelo"}, {"guest", ""}});
    open();
    EXPECT_EQ(picker_->focused().id, "mirelo");
    click(QStringLiteral("theme-classic"));
    EXPECT_EQ(textOf("theme-use"), "Use this look");
    click(QStringLiteral("theme-use"));
    EXPECT_EQ(controller->kiosk().themeId(), "classic");
    // The settings now say classic, yet the look worked out from both sources is still mirelo.
    EXPECT_EQ(KioskTheme::current(controller->kiosk().themeId(), controller->account().account()).id, "mirelo");

    // Opened again to show that the tiles mark the look really in force and not the one just
    // stored.
    open();
    EXPECT_EQ(inTile("theme-mirelo", "theme-in-use")->text(), "In use: Booths");
    EXPECT_FALSE(inTile("theme-classic", "theme-in-use")->isVisible());
}

TEST_F(KioskThemePickerTest, ACatalogueLookInUseOnCustomerPagesOnly)
{
    reportAccount({entry("christmas", true, true)}, {{"kiosk", ""}, {"guest", "christmas"}},
                  {QJsonObject{{"id", "christmas"}, {"shared", false}}});
    open();
    click(QStringLiteral("theme-christmas"));
    // The look is already used somewhere, so the button offers to change the places instead of
    // offering the look for use.
    EXPECT_EQ(textOf("theme-use"), "Change where it’s used");
    EXPECT_EQ(inTile("theme-christmas", "theme-in-use")->text(), "In use: Customer pages");
    // Both places are listed because the entry permits both; the tick marks the one where the look
    // is used.
    EXPECT_EQ(textOf("theme-where"), "Booths  ·  Customer pages ✓");
    // The badge follows the shared flag reported with the account. A look without such a report
    // counts as shared.
    EXPECT_EQ(inTile("theme-christmas", "theme-badge")->text(), "Your studio only");
    EXPECT_EQ(inTile("theme-mirelo", "theme-badge")->text(), "Shared");
}

TEST_F(KioskThemePickerTest, AnOpenPickerFollowsTheRefreshedAccount)
{
    open();
    click(QStringLiteral("theme-christmas"));
    EXPECT_FALSE(inTile("theme-christmas", "theme-in-use")->isVisible());
    // Kept to compare addresses after the refresh. The same pointer shows that the tile was
    // updated and not rebuilt.
    QWidget *tile = keyed(QStringLiteral("theme-christmas"));

    // The account changes while the picker is open and nothing is clicked, so the new marks can
    // only come from the picker following the account.
    reportAccount({entry("christmas", true, true)}, {{"kiosk", "christmas"}, {"guest", ""}});
    EXPECT_EQ(keyed(QStringLiteral("theme-christmas")), tile) << "refreshed in place";
    EXPECT_EQ(inTile("theme-christmas", "theme-in-use")->text(), "In use: Booths");
    EXPECT_FALSE(inTile("theme-classic", "theme-in-use")->isVisible());
    EXPECT_EQ(textOf("theme-use"), "Change where it’s used");
    EXPECT_EQ(textOf("theme-where"), "Booths ✓  ·  Customer pages");
}

TEST_F(KioskThemePickerTest, ABoothsOnlyEntryPreselectsBoothsAndFadesTheOthers)
{
    // The second argument permits the booths and the third the customer pages, so this look may be
    // used in booths only.
    reportAccount({entry("mirelo", true, false)}, {});
    open();
    openApply("mirelo");
    ThemeApplyDialog *dialog = applyDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->target(), "kiosk");
    struct Row {
        const char *key;
        bool enabled;
    };
    // "Both" includes the customer pages, so it is ruled out together with them and only the
    // booths remain.
    for (const Row row :
         {Row{"theme-target-guest", false}, Row{"theme-target-kiosk", true}, Row{"theme-target-both", false}}) {
        SCOPED_TRACE(row.key);
        QWidget *option = keyed(QString::fromLatin1(row.key));
        ASSERT_TRUE(option);
        EXPECT_EQ(option->isEnabled(), row.enabled);
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(option->graphicsEffect());
        ASSERT_TRUE(fade);
        // The fade goes with the enabled state: full opacity where the look can be used, 0.45
        // where it cannot.
        EXPECT_DOUBLE_EQ(fade->opacity(), row.enabled ? 1.0 : 0.45);
        // Gathered over all labels of the option, since the explanation is only one of several
        // texts there.
        bool saysUnusable = false;
        for (QLabel *label : option->findChildren<QLabel *>())
            saysUnusable |= label->text() == "This look can’t be used there.";
        EXPECT_EQ(saysUnusable, !row.enabled);
    }
    click(QStringLiteral("theme-target-both"));
    EXPECT_EQ(dialog->target(), "kiosk") << "a disabled place cannot be chosen";
}

// The account records the choice for all three targets. The kiosk's own settings take the look
// only when the booths are among the places, so "guest" leaves them at classic.
TEST_F(KioskThemePickerTest, SavingStoresTheLookForTheBoothsButNotForCustomerPagesAlone)
{
    struct Case {
        const char *target;
        bool stored;
    };
    for (const Case c : {Case{"guest", false}, Case{"kiosk", true}, Case{"both", true}}) {
        SCOPED_TRACE(c.target);
        // Put back on each pass, otherwise a look stored by the pass before could hide a save that
        // stored nothing.
        controller->kiosk().update({.themeId = QStringLiteral("classic")});
        reportAccount({entry("christmas", true, true)}, {{"kiosk", ""}, {"guest", ""}});
        open();
        openApply("christmas");
        // The entry permits both places and neither uses the look yet, so both are preselected.
        // The click that follows then narrows the choice where the case asks for it.
        EXPECT_EQ(applyDialog()->target(), "both");
        click(QStringLiteral("theme-target-") + QString::fromLatin1(c.target));
        click(QStringLiteral("theme-apply-save"));
        // A successful save closes the picker as well as the apply dialog, so one condition covers
        // both.
        ASSERT_TRUE(processEventsUntil([this] { return pickerClosed(); }));
        EXPECT_EQ(sentTargets().last(), c.target);
        EXPECT_EQ(controller->kiosk().themeId(), c.stored ? "christmas" : "classic");
        const auto &inUse = controller->account().account()->themeInUse;
        ASSERT_TRUE(inUse) << "the account was refreshed";
        // The std::string makes this a comparison of text and not of pointers. For "both" this
        // line and the next expect true; for "guest" only this one does.
        EXPECT_EQ(inUse->guest == "christmas", c.target != std::string("kiosk"));
        EXPECT_EQ(inUse->kiosk == "christmas", c.target != std::string("guest"));
        // Lets the closed dialogs finish before the next pass opens the picker on the same window.
        drainEvents();
    }
}

// Covers two tries in one dialog: a refused save that must leave everything as it was, then a
// second whose reply is held back so that the state in between can be seen.
TEST_F(KioskThemePickerTest, AFailedSaveKeepsTheDialogAndTheNextTryClearsTheError)
{
    reportAccount({entry("christmas", true, true)}, {});
    open();
    openApply("christmas");
    backend.script("POST", QStringLiteral("/kiosk/themes/use"),
                   HttpReply::error(409, QStringLiteral("Not for this studio.")));
    click(QStringLiteral("theme-apply-save"));
    waitSaved();
    ThemeApplyDialog *dialog = applyDialog();
    ASSERT_TRUE(dialog) << "the dialog stays";
    ASSERT_TRUE(dialog->error());
    // The shown text contains the server's own message but may say more, so it is searched and not
    // compared whole.
    EXPECT_TRUE(dialog->error()->contains(QStringLiteral("Not for this studio."))) << dialog->error()->toStdString();
    EXPECT_TRUE(keyed(QStringLiteral("theme-apply-error"))->isVisible());
    // The local look changes only after the server has accepted, so a refusal must not leave the
    // two out of step.
    EXPECT_EQ(controller->kiosk().themeId(), "classic");
    EXPECT_TRUE(button("theme-apply-save")->isEnabled());

    // The held reply keeps the second request in flight until releaseHeads(). Otherwise the save
    // might finish before the checks of the saving state.
    backend.script("POST", QStringLiteral("/kiosk/themes/use"), HttpReply::json({{"ok", true}}).heldHead());
    click(QStringLiteral("theme-apply-save"));
    EXPECT_FALSE(dialog->error()) << "cleared before the answer";
    EXPECT_TRUE(dialog->saving());
    // Disabled while saving, so a second click cannot send the same request again.
    EXPECT_FALSE(button("theme-apply-save")->isEnabled());
    EXPECT_FALSE(keyed(QStringLiteral("theme-apply-error"))->isVisible());
    // The request has to have reached the fake backend before the release, or there would be
    // nothing to let go.
    ASSERT_TRUE(processEventsUntil([this] { return backend.heldHeads() == 1; }));
    backend.releaseHeads();
    ASSERT_TRUE(processEventsUntil([this] { return pickerClosed(); }));
    EXPECT_EQ(controller->kiosk().themeId(), "christmas");
}

TEST_F(KioskThemePickerTest, MessageOnZaloOpensTheMakersChatAndAFailureChangesNothing)
{
    open();
    click(QStringLiteral("theme-custom-contact"));
    ASSERT_EQ(browser.opened.size(), 1);
    // Only the scheme is checked, so the test does not depend on the address itself.
    EXPECT_TRUE(browser.opened.first().startsWith(QStringLiteral("https://"))) << browser.opened.first().toStdString();
    // From here on opening a page fails, and the second click must leave the picker open and on
    // top.
    breakBrowser();
    click(QStringLiteral("theme-custom-contact"));
    EXPECT_EQ(topName(), "theme-picker");
    EXPECT_FALSE(pickerClosed());
}

TEST_F(KioskThemePickerTest, AMissingPreviewShowsTheImageGlyph)
{
    // A copy of a real look with another id. The pair below differs only in the id, so the id
    // alone decides whether a picture is found.
    KioskTheme unknown = KioskTheme::builtIn().first();
    unknown.id = QStringLiteral("no-such-look");
    KioskTheme probe = unknown;
    probe.id = QStringLiteral("probe"); // its welcome shot is a resource of this test
    struct Case {
        const KioskTheme *look;
        bool placeholder;
    };
    for (const Case c : {Case{&unknown, true}, Case{&probe, false}}) {
        SCOPED_TRACE(c.look->id.toStdString());
        // root is the parent but the shot lives on the stack. It is destroyed at the end of the
        // pass and leaves its parent then, so root does not delete it a second time.
        KioskThemeShot shot(*c.look, QStringLiteral("welcome"), 4, root);
        // The picture is loaded in the background, and whether it is missing is known only once
        // loading has ended.
        ASSERT_TRUE(processEventsUntil([&] { return !shot.loading(); }));
        EXPECT_EQ(shot.showsPlaceholder(), c.placeholder);
    }
}

TEST_F(KioskThemePickerTest, EveryTextIsTranslated)
{
    // A catalogue entry that is in use brings up the texts about places and badges, so they are
    // searched too.
    reportAccount({entry("christmas", true, true)}, {{"kiosk", ""}, {"guest", "christmas"}});
    const QStringList left = untranslatedTexts(
        [this] {
            auto stack = std::make_unique<ui::RouteStack>();
            stack->setRoot(new QWidget);
            stack->resize(1280, 800);
            // The picker is opened on a stack made just for this search, and it stays open
            // although its task is dropped.
            showKioskThemePicker(stack->top(), *controller);
            return std::unique_ptr<QWidget>(std::move(stack));
        },
        {QStringLiteral("Mirelo")}, QSize(1280, 800));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
