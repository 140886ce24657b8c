// The looks panel on the real library and preset store: its categories, the cards and what a
// tap, a delete and the strength do to the photo, the automatic look, the transfers of looks,
// and when a card asks for a new thumbnail.
#include "looks_rig.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "presets/preset_store.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/look_card.h"
#include "ui/panels/look_transfers.h"
#include "ui/widgets/switch_row.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using ui::LookCard;

// The tests drive the panel by object names, as a user would, and compare the photo, the preset
// store and the widgets afterwards. A typical test readies the photo and the store, calls
// selectPhoto() and showLooks(), then acts through tap() or straight on the library and the store.
// Events are drained before widgets are read, so that the panel can catch up with the change. The
// picker, the clock and the list of renders come from the rig and are shared with the panel, which
// lets a test answer choosers, move time and count thumbnails.
class LooksPanelTest : public LooksRig {
protected:
    PresetStore &store() { return controller_->presets(); }
    Library &library() { return controller_->library(); }

    // Looks among the visible widgets, since a rebuilt one can leave its hidden predecessor under
    // the same key. The assertion ends tap() alone, not the calling test, so a missing button is
    // followed by the test's own failures.
    void tap(const QString &key)
    {
        auto *button = shown<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }
    QString title() const { return find<QLabel>(QStringLiteral("looks-title"))->text(); }
    // Null when no visible card has that id, for instance while another category is chosen.
    LookCard *card(const QString &id) const { return shown<LookCard>(QStringLiteral("look-card-") + id); }
    ui::SwitchRow *autoSwitch() const { return find<ui::SwitchRow>(QStringLiteral("looks-auto-switch")); }

    // Holds the pointer down on the card past the press-and-hold time.
    void longPress(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 20));
        // Time moves on the test's clock, so nothing really waits. The events are drained before
        // the release, so that the hold is noticed while the button is still down.
        clock_.advance(2s);
        drainEvents();
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(20, 20));
        drainEvents();
    }

    // Without a category, every built-in look counts. The ids keep the order of
    // Preset::builtIns(), so comparing them with cardIds() checks the order of the cards as well
    // as their presence.
    QStringList builtInIds(std::optional<PresetCategory> only = std::nullopt) const
    {
        QStringList ids;
        for (const Preset &look : Preset::builtIns())
            if (!only || look.category() == *only)
                ids.append(look.id());
        return ids;
    }
};

// An empty working folder: nothing is selected until a photo comes in.
class LooksPanelWithoutPhoto : public LooksPanelTest {
protected:
    // Leaves out the photo that LooksRig::SetUp adds, so photo_ stays null until the test adds one
    // itself.
    void SetUp() override { start(); }
};

TEST_F(LooksPanelWithoutPhoto, TheBarAndItsTextStandAloneAndTheChipsStillChoose)
{
    ui::LooksPanel &panel = showLooks();
    ASSERT_EQ(library().selected(), nullptr);
    auto *note = find<QWidget>(QStringLiteral("presets-no-photo"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(cardIds().isEmpty());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("look-controls"))->isVisibleTo(window_.get()));

    tap(QStringLiteral("looks-category-portrait"));
    EXPECT_EQ(panel.chosenCategory(), PresetCategory::portrait);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("looks-category-portrait"))->isChecked());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("looks-category-all"))->isChecked());

    // A photo coming in is selected and brings the cards of the chosen category.
    photo_ = addPhoto(QStringLiteral("shot.jpg"));
    drainEvents();
    ASSERT_EQ(library().selected(), photo_);
    EXPECT_FALSE(note->isVisible());
    // The "none" card leads the list in whichever category is chosen; the category filters what
    // follows it.
    EXPECT_EQ(cardIds(), QStringList{QStringLiteral("none")} + builtInIds(PresetCategory::portrait));
}

TEST_F(LooksPanelTest, CategoriesFilterTheCardsAndMyLooksComesAndGoesWithTheOwnLooks)
{
    selectPhoto();
    showLooks();
    EXPECT_EQ(cardIds(), QStringList{QStringLiteral("none")} + builtInIds());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("looks-category-mine")), nullptr);

    tap(QStringLiteral("looks-category-portrait"));
    EXPECT_EQ(cardIds(), QStringList{QStringLiteral("none")} + builtInIds(PresetCategory::portrait));
    tap(QStringLiteral("looks-category-all"));
    // The extra one is the "none" card, which is not a built-in look.
    EXPECT_EQ(cardIds().size(), builtInIds().size() + 1);

    const Preset mine = store().create(QStringLiteral("Sunday"), Adjustments{.exposure = 0.3});
    drainEvents();
    auto *bar = find<QWidget>(QStringLiteral("looks-category-bar"));
    QList<QPushButton *> chips = bar->findChildren<QPushButton *>();
    // Chips replaced by a rebuild may still be children of the bar, hidden until the event loop
    // deletes them. They are dropped here so that the indexes below match what the bar shows.
    chips.removeIf([](const QPushButton *chip) { return chip->isHidden(); });
    ASSERT_GE(chips.size(), 2);
    EXPECT_EQ(chips[0]->objectName(), QStringLiteral("looks-category-all"));
    EXPECT_EQ(chips[1]->objectName(), QStringLiteral("looks-category-mine"));
    // Own looks come straight after "none" and before the built-in ones.
    EXPECT_EQ(cardIds().mid(0, 2), (QStringList{QStringLiteral("none"), mine.id()}));
    // Built-in looks have no delete button.
    EXPECT_EQ(find<QWidget>(QStringLiteral("look-delete-natural-clean")), nullptr);

    tap(QStringLiteral("looks-category-mine"));
    EXPECT_EQ(cardIds(), (QStringList{QStringLiteral("none"), mine.id()}));

    // A long press shows the delete button without applying the look; deleting it removes the
    // look at once and with it the category, which falls back to every look.
    longPress(card(mine.id()));
    EXPECT_FALSE(photo_->lookId.has_value());
    auto *remove = shown<QAbstractButton>(QStringLiteral("look-delete-") + mine.id());
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Delete look"));
    tap(remove->objectName());
    EXPECT_TRUE(store().userLooks().isEmpty());
    // Asks for a visible chip, as the removed one may linger hidden for a while.
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("looks-category-mine")), nullptr);
    EXPECT_EQ(cardIds(), QStringList{QStringLiteral("none")} + builtInIds());
}

TEST_F(LooksPanelTest, ASecondLongPressHidesTheDeleteButtonAgain)
{
    const Preset mine = store().create(QStringLiteral("Sunday"), Adjustments{.exposure = 0.3});
    selectPhoto();
    showLooks();
    longPress(card(mine.id()));
    longPress(card(mine.id()));
    // The button is searched for below its card, because shown() skips hidden widgets and would
    // return null for exactly the state that is expected here.
    EXPECT_FALSE(shown<QWidget>(QStringLiteral("look-card-") + mine.id())
                     ->findChild<QWidget *>(QStringLiteral("look-delete-") + mine.id())
                     ->isVisible());
    EXPECT_EQ(store().userLooks().size(), 1);
}

TEST_F(LooksPanelTest, TappingCardsAppliesTheLookAtTheRightStrengthAndMarksTheCard)
{
    const Preset warm = *store().byId(QStringLiteral("portrait-warm"));
    // The look is applied before the panel exists, so the panel has to read the selection, the
    // strength and the title from the photo when it is built.
    library().applyLook(*photo_, warm, 0.4);
    selectPhoto();
    showLooks();
    EXPECT_TRUE(card(warm.id())->isSelected());
    EXPECT_FALSE(card(QStringLiteral("none"))->isSelected());
    EXPECT_EQ(find<QLabel>(QStringLiteral("looks-strength-value"))->text(), QStringLiteral("40%"));
    EXPECT_EQ(title(), warm.name());

    // Another look keeps the strength; "Original" drops the look at strength 1, and a look
    // after it comes at 1.
    tap(QStringLiteral("look-card-natural-crisp"));
    EXPECT_EQ(photo_->lookId, QStringLiteral("natural-crisp"));
    EXPECT_DOUBLE_EQ(photo_->intensity, 0.4);
    tap(QStringLiteral("look-card-none"));
    EXPECT_FALSE(photo_->lookId.has_value());
    EXPECT_DOUBLE_EQ(photo_->intensity, 1);
    EXPECT_TRUE(card(QStringLiteral("none"))->isSelected());
    EXPECT_EQ(title(), QStringLiteral("No look"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("looks-strength"))->isVisible());
    tap(QStringLiteral("look-card-") + warm.id());
    EXPECT_EQ(photo_->lookId, warm.id());
    EXPECT_DOUBLE_EQ(photo_->intensity, 1);
    EXPECT_TRUE(card(warm.id())->isSelected());
    EXPECT_EQ(card(warm.id())->accessibleName(), warm.name());
    EXPECT_FALSE(card(QStringLiteral("none"))->isSelected());
}

TEST_F(LooksPanelTest, TheTitleSaysEditedUntilTheStrengthRebuildsTheLook)
{
    const Preset warm = *store().byId(QStringLiteral("portrait-warm"));
    // The crop and the rotation are set before the look, which has none of its own to put in their
    // place. The plain title below shows that they do not count as an edit.
    library().setAdjustments(*photo_, Adjustments{.crop = CropRatio::r4x5, .rotation = 1}, QStringLiteral("Crop"));
    library().applyLook(*photo_, warm, 1);
    selectPhoto();
    showLooks();
    EXPECT_EQ(title(), warm.name());

    // Only the exposure departs from the look; its id and strength stay, so the title keeps the
    // name and adds the suffix.
    library().setAdjustments(*photo_, photo_->adjustments.copyWith({.exposure = 0.9}), QStringLiteral("Light"));
    drainEvents();
    EXPECT_EQ(title(), warm.name() + QStringLiteral(" · edited"));

    auto *track = find<QWidget>(QStringLiteral("looks-strength"))->findChild<QWidget *>(QStringLiteral("slider-track"));
    ASSERT_NE(track, nullptr);
    // A click in the middle of the track asks for about half strength. The tolerance below leaves
    // room for the pixel the click lands on, and the exposure is then compared at the strength
    // that was really reached.
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() / 2, track->height() / 2));
    drainEvents();
    EXPECT_NEAR(photo_->intensity, 0.5, 0.05);
    EXPECT_EQ(title(), warm.name());
    // Moving the strength rebuilds the tones from the look, so the 0.9 set by hand is gone: at
    // strength 0.5 the exposure is that of the look scaled by 0.5. The crop and the rotation stay
    // with the photo.
    EXPECT_EQ(photo_->adjustments.exposure, warm.adjustments().scaled(photo_->intensity).exposure);
    EXPECT_EQ(photo_->adjustments.crop, CropRatio::r4x5);
    EXPECT_EQ(photo_->adjustments.rotation, 1);
}

TEST_F(LooksPanelTest, ALookWithItsOwnCropReplacesThePhotosAndIsNotCalledEdited)
{
    const Preset square =
        store().create(QStringLiteral("Square"), Adjustments{.exposure = 0.5, .crop = CropRatio::r1x1});
    library().setAdjustments(*photo_, Adjustments{.crop = CropRatio::r4x5, .flipHorizontal = true},
                             QStringLiteral("Crop"));
    selectPhoto();
    showLooks();
    tap(QStringLiteral("look-card-") + square.id());
    EXPECT_EQ(photo_->adjustments.crop, CropRatio::r1x1);
    // The look's crop brings its whole framing along: the flip set beforehand goes too, although
    // the look says nothing about flips.
    EXPECT_FALSE(photo_->adjustments.flipHorizontal);
    EXPECT_EQ(title(), QStringLiteral("Square"));
}

TEST_F(LooksPanelTest, TheAutomaticLookCarriesItsBadgeCaptionAndSwitchUntilItIsDeleted)
{
    const Preset mine = store().create(QStringLiteral("Sunday"), Adjustments{.exposure = 0.3});
    // The strength is deliberately not a whole percentage: the caption rounds 0.456 to 46%, while
    // the store has to keep 0.456 through switching off and on again.
    store().setAuto(true, 0.456, mine.id());
    selectPhoto();
    showLooks();
    EXPECT_TRUE(card(mine.id())->isAuto());
    EXPECT_NE(card(mine.id())->findChild<QWidget *>(QStringLiteral("look-badge")), nullptr);
    EXPECT_FALSE(card(QStringLiteral("none"))->isAuto());
    EXPECT_TRUE(autoSwitch()->isChecked());
    EXPECT_EQ(autoSwitch()->subtitle(), QStringLiteral("Sunday at 46%"));
    // The photo has no look: nothing to offer for new shots.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("looks-auto-use"))->isVisible());

    // Off keeps the look and its strength for the caption.
    tap(QStringLiteral("looks-auto-switch"));
    EXPECT_FALSE(store().autoEnabled());
    EXPECT_FALSE(card(mine.id())->isAuto());
    EXPECT_EQ(autoSwitch()->subtitle(), QStringLiteral("Sunday at 46%"));
    tap(QStringLiteral("looks-auto-switch"));
    EXPECT_TRUE(store().autoEnabled());
    EXPECT_DOUBLE_EQ(store().autoIntensity(), 0.456);

    // The look is removed through the store and not through the panel, so the switch and the
    // caption have to follow the store's change by themselves.
    store().remove(mine.id());
    drainEvents();
    EXPECT_FALSE(autoSwitch()->isChecked());
    EXPECT_EQ(autoSwitch()->subtitle(), QStringLiteral("Off — pick a look, then turn this on."));
    for (const LookCard *each : window_->findChildren<LookCard *>())
        if (!each->isHidden()) {
            EXPECT_FALSE(each->isAuto()) << each->objectName().toStdString();
        }
}

TEST_F(LooksPanelTest, TheSwitchWithoutAnyLookStaysOffAndThePhotosLookCanBeOffered)
{
    selectPhoto();
    showLooks();
    // Neither the store nor the photo has a look to offer yet, so the tap has nothing to turn on
    // and the switch has to return to off.
    tap(QStringLiteral("looks-auto-switch"));
    EXPECT_FALSE(autoSwitch()->isChecked());
    EXPECT_EQ(autoSwitch()->subtitle(), QStringLiteral("Off — pick a look, then turn this on."));

    const Preset warm = *store().byId(QStringLiteral("portrait-warm"));
    library().applyLook(*photo_, warm, 0.7);
    drainEvents();
    auto *use = find<QPushButton>(QStringLiteral("looks-auto-use"));
    EXPECT_TRUE(use->isVisible());
    EXPECT_EQ(use->text(), QStringLiteral("Use “%1” for new shots").arg(warm.name()));
    // Takes over both the look and the strength of the photo, 0.7, and turns the automatic look
    // on. The button then hides, as the photo's look is already the automatic one.
    tap(use->objectName());
    EXPECT_EQ(store().autoLookId(), warm.id());
    EXPECT_DOUBLE_EQ(store().autoIntensity(), 0.7);
    EXPECT_TRUE(autoSwitch()->isChecked());
    EXPECT_FALSE(use->isVisible());
    EXPECT_TRUE(card(warm.id())->isAuto());
}

TEST_F(LooksPanelTest, LightroomImportReportsInOneMessageAndAppliesTheFirstLookAtFullStrength)
{
    const QString good = QDir(folder()).filePath(QStringLiteral("Bright.xmp"));
    const QString text = QDir(folder()).filePath(QStringLiteral("notes.txt"));
    for (const auto &[path, body] : {std::pair{good, QByteArray(R"(<x:xmpmeta crs:Exposure2012="+0.8"></x:xmpmeta>)")},
                                     std::pair{text, QByteArray("just some notes")}}) {
        // The file closes at the end of each round, so its bytes are on disk before the panel
        // reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    // Starts from a look at 0.3 so that the strength of 1 at the end proves a reset. A tap on
    // another card would have kept 0.3.
    library().applyLook(*photo_, *store().byId(QStringLiteral("portrait-warm")), 0.3);
    selectPhoto();
    showLooks();
    picker_.files = {good, text};
    tap(QStringLiteral("looks-import-lightroom"));
    // The import goes on after the tap returns, so the test waits for its message before it looks
    // at the store.
    ASSERT_TRUE(processEventsUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(picker_.asked, QStringList{QStringLiteral("files:Lightroom presets:xmp,lrtemplate,dng,cube")});
    EXPECT_EQ(toast(), QStringLiteral("Imported 1 look into My looks. Not a preset: notes.txt"));
    ASSERT_EQ(store().userLooks().size(), 1);
    EXPECT_EQ(photo_->lookId, store().userLooks().first().id());
    EXPECT_DOUBLE_EQ(photo_->intensity, 1);
}

TEST_F(LooksPanelTest, AChooserAnsweredAfterThePanelWentChangesNothing)
{
    const QString good = QDir(folder()).filePath(QStringLiteral("Bright.xmp"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<x:xmpmeta crs:Exposure2012="+0.8"></x:xmpmeta>)");
    // The QFile lives until the end of the test, so it is closed here to write out its buffered
    // bytes.
    file.close();
    selectPhoto();
    showLooks();
    // Has to come before the tap: chooseFiles checks whether the promise has started, and if so
    // waits for its result where it would otherwise return the prepared files at once.
    picker_.later.start();
    tap(QStringLiteral("looks-import-lightroom"));
    closeWindow();
    // The answer names a file with a readable setting, so an empty store shows that the late reply
    // was ignored, not that there was nothing to import. The result has to be added before
    // finish(), which ends the wait.
    picker_.later.addResult(QStringList{good});
    picker_.later.finish();
    drainEvents();
    EXPECT_TRUE(store().userLooks().isEmpty());
    EXPECT_FALSE(photo_->lookId.has_value());
    EXPECT_TRUE(toast().isEmpty());
}

TEST(LightroomImportMessage, NamesWhatCameInWhatWasLeftAndWhatFailed)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    const Preset look(QStringLiteral("mine-1"), QStringLiteral("Warm"), PresetCategory::mine, {});
    struct Case {
        LookImport result;
        QString message;
    };
    // Each result lists the looks, then the settings left out, then the files that failed. A part
    // with nothing in it adds no sentence, so an empty result gives an empty message. The looks
    // are counted, not named: the same look twice reads as "2 looks".
    const Case cases[] = {
        {{{look, look}, {QStringLiteral("Texture"), QStringLiteral("Masks")}, {QStringLiteral("a.txt")}},
         QStringLiteral("Imported 2 looks into My looks. Not carried over: Texture, Masks. Not a preset: a.txt")},
        {{{}, {}, {QStringLiteral("a.txt"), QStringLiteral("b.dng")}}, QStringLiteral("Not a preset: a.txt, b.dng")},
        {{}, QString()},
    };
    for (const Case &each : cases)
        EXPECT_EQ(ui::lightroomImportMessage(each.result), each.message);

    // The names of the settings left out are shown in the app language too.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    const QString shown = ui::lightroomImportMessage({{look}, {QStringLiteral("Texture")}, {}});
    EXPECT_EQ(shown, l10n::tr(QStringLiteral("Imported 1 look into My looks")) + QStringLiteral(". ") +
                         l10n::tr(QStringLiteral("Not carried over: {settings}"),
                                  {{QStringLiteral("settings"), l10n::tr(QStringLiteral("Texture"))}}));
    // The expected text above is made with the same tr(), so both sides would agree even if it
    // gave the English word back. This check is the one that notices a missing translation.
    EXPECT_FALSE(shown.contains(QStringLiteral("Texture"))) << shown.toStdString();
    // The language belongs to the whole process, so it is set back for the tests that run after
    // this one.
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

TEST_F(LooksPanelTest, LooksFilesTravelOutAndInAndEveryFailureIsReported)
{
    // A plain file serves for both failures: no file can be created below it as if it were a
    // folder, and its content, "x", is no looks file to import.
    const QString blocker = QDir(folder()).filePath(QStringLiteral("not-a-folder"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString exported = QDir(folder()).filePath(QStringLiteral("mine.json"));
    selectPhoto();
    showLooks();
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("looks-export"))->isEnabled());
    store().create(QStringLiteral("Sunday"), Adjustments{.exposure = 0.3});
    drainEvents();
    ASSERT_TRUE(find<QPushButton>(QStringLiteral("looks-export"))->isEnabled());

    struct Step {
        const char *button;
        std::optional<QString> path;
        QString toastStart;
    };
    // The order matters: the second step writes the file that the third one reads back. Each
    // failing step has its own opening words, so an export error cannot pass for an import error.
    const Step steps[] = {
        {"looks-export", blocker + QStringLiteral("/mine.json"), QStringLiteral("Could not export: ")},
        {"looks-export", exported, QStringLiteral("Exported 1 look")},
        {"looks-import", exported, QStringLiteral("Imported 1 look into My looks")},
        {"looks-import", blocker, QStringLiteral("Could not import: ")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.button) + " " + step.path->toStdString());
        // Lets the previous message run out first; otherwise the wait below would end at once on
        // the old text.
        clock_.advance(4s);
        drainEvents();
        // Each button asks for just one of the two, so both get the path and the loop needs no
        // case for saving or opening.
        picker_.file = picker_.saveAt = step.path;
        tap(QLatin1String(step.button));
        ASSERT_TRUE(processEventsUntil([&] { return !toast().isEmpty(); }));
        EXPECT_TRUE(toast().startsWith(step.toastStart)) << toast().toStdString();
    }
    // The look made here and its imported copy: importing adds to the own looks even when the same
    // look is already there, and the failed import adds nothing.
    EXPECT_EQ(store().userLooks().size(), 2);
    EXPECT_TRUE(picker_.asked.contains(QStringLiteral("save:Lumivare looks.json")));
    EXPECT_TRUE(picker_.asked.contains(QStringLiteral("file:Lumivare looks:json")));

    // A cancelled chooser does nothing.
    clock_.advance(4s);
    drainEvents();
    // An empty optional is how the picker reports that the user chose nothing.
    picker_.file.reset();
    tap(QStringLiteral("looks-import"));
    drainEvents();
    EXPECT_TRUE(toast().isEmpty());
    EXPECT_EQ(store().userLooks().size(), 2);
}

TEST_F(LooksPanelTest, ACardRendersAgainExactlyWhenItsPictureChanges)
{
    selectPhoto();
    showLooks();
    // Waits until the first picture has arrived, so that the stamps taken next belong to a panel
    // that has finished loading.
    ASSERT_TRUE(processEventsUntil([&] { return card(QStringLiteral("none"))->hasThumbnail(); }));
    const QString original = card(QStringLiteral("none"))->stamp();
    const QString look = card(QStringLiteral("natural-clean"))->stamp();

    // A flip shows on "Original" only; the look cards do not carry flips.
    library().setAdjustments(*photo_, photo_->adjustments.copyWith({.flipHorizontal = true}), QStringLiteral("Crop"));
    drainEvents();
    EXPECT_NE(card(QStringLiteral("none"))->stamp(), original);
    // Only the "none" card changed, so the last render noted is its own.
    EXPECT_TRUE(renders_.last().flipHorizontal);
    EXPECT_EQ(card(QStringLiteral("natural-clean"))->stamp(), look);

    // Another tool's slider changes no card.
    const QString flipped = card(QStringLiteral("none"))->stamp();
    const qsizetype rendered = renders_.size();
    library().setAdjustments(*photo_, photo_->adjustments.copyWith({.contrast = 0.4}), QStringLiteral("Light"));
    drainEvents();
    EXPECT_EQ(card(QStringLiteral("none"))->stamp(), flipped);
    // The stamps could stay equal while a card still asked for a new picture, so the number of
    // renders is compared too.
    EXPECT_EQ(renders_.size(), rendered);

    // A frame, a straightening on "Original", and erased pixels change their cards.
    struct Change {
        const char *what;
        std::function<void()> make;
        bool lookCards;
    };
    // The changes pile up: the angle is set on a photo that already has the frame, and the
    // revision on one that has both. The flag says whether the look cards have to change along
    // with "Original".
    const Change changes[] = {
        {"frame",
         [&] {
             library().setAdjustments(
                 *photo_,
                 photo_->adjustments.copyWith({.crop = CropRatio::r3x4, .frame = QList<double>{0.1, 0.1, 0.5, 0.6}}),
                 QStringLiteral("Auto frame"));
         },
         true},
        {"angle",
         [&] {
             library().setAdjustments(*photo_, photo_->adjustments.copyWith({.angle = 2.5}), QStringLiteral("Crop"));
         },
         false},
        {"revision", [&] { library().sourceChanged(*photo_); }, true},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        // Both stamps are read anew in each round, so that each change is measured against the one
        // before it and not against the start.
        const QString before = card(QStringLiteral("none"))->stamp();
        const QString lookBefore = card(QStringLiteral("natural-clean"))->stamp();
        change.make();
        drainEvents();
        EXPECT_NE(card(QStringLiteral("none"))->stamp(), before);
        EXPECT_EQ(card(QStringLiteral("natural-clean"))->stamp() != lookBefore, change.lookCards);
    }
    // The frame set two changes earlier still reaches the renderer, with its four numbers.
    EXPECT_EQ(renders_.last().frame.size(), 4);
}

TEST_F(LooksPanelTest, EveryTextIsTranslated)
{
    const Preset mine = store().create(QStringLiteral("Sunday"), Adjustments{.exposure = 0.3});
    library().applyLook(*photo_, mine, 0.6);
    library().setAdjustments(*photo_, photo_->adjustments.copyWith({.exposure = 0.9}), QStringLiteral("Light"));
    // The automatic look differs from the photo's own, so the caption names one and the button
    // offers the other. Together with the edit above, this puts more of the panel's sentences on
    // screen at once.
    store().setAuto(true, 0.8, QStringLiteral("portrait-warm"));
    selectPhoto();
    openWindow();
    // The helper gets a function that builds the panel, so none is shown beforehand. "Sunday" is
    // excused because it is a name given to the look, not a text of the app.
    const QStringList left =
        untranslatedTexts([&] { return std::make_unique<ui::LooksPanel>(*controller_, picker_, clock_, renderer()); },
                          {QStringLiteral("Sunday")}, QSize(340, 1600));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
