// The settings dialog over the window's routes: every switch shows its service's value and writes
// through it, the HDMI picker follows the capture cards the camera host lists, and the start mode
// takes the window down to the start gate. Offscreen, found by object name.
#include "shell_fixture.h"

#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "platform/appearance.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/home_page.h"
#include "ui/panels/segmented.h"
#include "ui/shell/editor_gate.h"
#include "ui/shell/hdmi_input_picker.h"
#include "ui/shell/settings_dialog.h"
#include "ui/shell/start_gate.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The text of the status line while live view does not come from a capture card. It is compared in
// full, before an HDMI live view starts and again after it has ended.
const QString kUsbText = QStringLiteral(
    "Sharper, smoother live view; shots still go over USB. Turn on the camera's clean HDMI output (no shooting info on "
    "screen). Without a picture from the card, live view uses USB.");

// A test first calls start() for the controller and then open() or showWindow() for a window on
// top of it. Open() is enough for the dialog alone, while showWindow() is for what depends on the
// start gate beneath it. Widgets are looked up in routes_, so they can be found only once one of
// the two has run.
class SettingsDialogTest : public ShellFixture {
protected:
    // The theme is set on the application before a window exists, so the widgets are built with
    // it.
    SettingsDialogTest() { applyTheme(*qApp, buildTheme(Brightness::light, false)); }
    ~SettingsDialogTest() override
    {
        // The window goes first, while the controller its screens were built on still exists. The
        // style sheet and the palette belong to the application and would otherwise stay for later
        // tests.
        routes_.reset();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    // A controller whose appearance, tether settings and language keep their store, as after start.
    AppController &start(const std::optional<QString> &storedStartMode = std::nullopt)
    {
        makeController(storedStartMode);
        controller_->appearance().load(prefs_);
        controller_->tether().load(prefs_);
        l10n::Language::instance().load(prefs_);
        return *controller_;
    }

    // The dialog over an empty screen at the root of the window's routes.
    SettingsDialog &open()
    {
        routes_ = std::make_unique<RouteStack>(nullptr, usage_.get());
        routes_->setRoot(new QWidget);
        routes_->resize(1100, 800);
        routes_->show();
        drainEvents();
        // The dialog is shown from the top screen, which leads it to this window's routes. That
        // makes it the new top, which the cast below relies on.
        showSettingsDialog(routes_->top(), *controller_);
        drainEvents();
        auto *dialog = qobject_cast<SettingsDialog *>(routes_->top());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // The window as the application builds it: the start gate at the root of the routes.
    StartGate &showWindow()
    {
        routes_ = std::make_unique<RouteStack>(nullptr, usage_.get());
        auto *gate = new StartGate(*controller_, routes_.get(), usage_.get());
        routes_->setRoot(gate);
        RouteStack *routes = routes_.get();
        // The gate learns from each change of the routes whether another page lies over it. It is
        // also the context object of the connection, which therefore ends when the gate is
        // destroyed.
        QObject::connect(routes, &RouteStack::changed, gate,
                         [routes, gate] { gate->setCovered(!routes->isTop(gate)); });
        routes_->resize(1440, 900);
        routes_->show();
        // The window is made active so that a widget can have the keyboard focus, to which the
        // shortcut test sends its key.
        routes_->activateWindow();
        drainEvents();
        return *gate;
    }

    // Searches the whole window, including screens under the top one, and returns the first match.
    // A missing name is recorded as a failure and gives null, so callers still have to cope with
    // null.
    template <typename T = QWidget>
    T *part(const QString &name) const
    {
        T *found = routes_->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    Segmented *switchOf(const QString &key) const { return part<Segmented>(key); }
    QString text(const QString &name) const
    {
        const QLabel *label = part<QLabel>(name);
        return label ? label->text() : QString();
    }
    // A failed ASSERT returns from this helper only; the test goes on. Draining afterwards lets
    // the effects of the click finish before anything is compared.
    static void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drainEvents();
    }
    // A segment is named after its switch and its index: "settings-countdown" with 1 becomes
    // "settings-countdown-1".
    void choose(const QString &key, int index) const { click(part(key + QStringLiteral("-%1").arg(index))); }

    std::unique_ptr<RouteStack> routes_;
};

TEST_F(SettingsDialogTest, TheAppearanceShowsTheModeAndOnlyAChangeIsStored)
{
    start();
    open();
    // part is the position on the switch, which runs system, light, dark and so differs from the
    // order of the rows.
    struct Case {
        ThemeMode mode;
        int part;
        const char *caption;
        const char *stored;
    };
    // Neighbouring rows name different modes, so from the second row on the first click is a real
    // change.
    const Case cases[] = {
        {ThemeMode::dark, 2, "Black around the photo, easier on the eyes in a dim studio.", "dark"},
        {ThemeMode::light, 1, "White, like the phone app.", "light"},
        {ThemeMode::system, 0, "Follows the desktop's light or dark mode.", "system"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        choose(QStringLiteral("settings-appearance"), c.part);
        EXPECT_EQ(controller_->appearance().mode(), c.mode);
        EXPECT_EQ(prefs_.text(QStringLiteral("appearance.mode")), c.stored);
        EXPECT_EQ(switchOf(QStringLiteral("settings-appearance"))->current(), c.part);
        EXPECT_EQ(text(QStringLiteral("settings-appearance-caption")), c.caption);

        // The spy is set up after the change, so it counts only what the second click on the same
        // segment does.
        QSignalSpy changes(&controller_->appearance(), &Appearance::changed);
        choose(QStringLiteral("settings-appearance"), c.part);
        EXPECT_EQ(changes.count(), 0) << "the current mode again changes and stores nothing";
    }

    // A change made elsewhere shows at once.
    controller_->appearance().setMode(ThemeMode::dark);
    EXPECT_EQ(switchOf(QStringLiteral("settings-appearance"))->current(), 2);
}

TEST_F(SettingsDialogTest, TheCountdownSelectsOnlyItsOwnSecondsAndStoresTheChoice)
{
    start();
    open();
    Segmented *countdown = switchOf(QStringLiteral("settings-countdown"));
    EXPECT_EQ(countdown->labels(), (QStringList{"Off", "3 s", "5 s", "10 s"}));
    EXPECT_EQ(countdown->current(), 2) << "the default of 5 s";
    // The segments stand for 0, 3, 5 and 10 seconds. A stored value between or beyond them, such
    // as 7 or 30, selects none (-1) and is not rounded to a neighbour.
    const std::pair<int, int> shown[] = {{0, 0}, {3, 1}, {10, 3}, {7, -1}, {30, -1}};
    for (const auto &[seconds, selected] : shown) {
        controller_->tether().setCountdown(seconds);
        EXPECT_EQ(countdown->current(), selected) << seconds << " s";
    }
    choose(QStringLiteral("settings-countdown"), 1);
    EXPECT_EQ(controller_->tether().countdown(), 3);
    EXPECT_EQ(prefs_.integer(QStringLiteral("tether.countdown")), 3);
    EXPECT_EQ(countdown->current(), 1);
    // "Off" is stored as the number 0, not by removing the entry.
    choose(QStringLiteral("settings-countdown"), 0);
    EXPECT_EQ(prefs_.integer(QStringLiteral("tether.countdown")), 0);
}

TEST_F(SettingsDialogTest, AnUnpluggedCardStaysChosenUntilARefreshFindsIt)
{
    const QString card = QStringLiteral("usb-cam-link-1");
    const QString longName = QStringLiteral("Elgato Cam Link 4K: USB Video Capture Interface of the left-hand camera "
                                            "desk in the second studio");
    start();
    // The choice is made before the dialog opens and names a card the host does not list, as after
    // unplugging it.
    controller_->tether().setHdmiInput(card);
    cameraHost_.setVideoInputs({{"webcam", "Integrated Webcam"}});
    open();
    auto *picker = part<HdmiInputPicker>(QStringLiteral("settings-hdmi-picker"));
    auto *choice = part<QComboBox>(QStringLiteral("settings-hdmi"));
    // The list arrives through the event loop after the dialog is up, so the entries are compared
    // only once it is there.
    ASSERT_TRUE(processEventsUntil([&] { return picker->inputs().size() == 1; }));
    // The two fixed entries come first, then the inputs that were found, then the chosen card
    // because it was not among them. That puts it at index 3.
    EXPECT_EQ(picker->values(), (QStringList{"auto", "off", "webcam", card}));
    EXPECT_EQ(choice->currentIndex(), 3);
    EXPECT_EQ(choice->currentText(), "The chosen card (not plugged in)");
    EXPECT_EQ(choice->itemText(2), "Integrated Webcam");

    cameraHost_.setVideoInputs({{"webcam", "Integrated Webcam"}, {card, longName}});
    // Plugging the card in alone is not waited for: the picker is asked to look again. The entry
    // for the missing card then becomes the real one, in the same place.
    click(part(QStringLiteral("settings-hdmi-refresh")));
    ASSERT_TRUE(processEventsUntil([&] { return picker->inputs().size() == 2; }));
    EXPECT_EQ(picker->values(), (QStringList{"auto", "off", "webcam", card})) << "no second entry for the card";
    EXPECT_EQ(choice->currentIndex(), 3);
    // The long name is cut to the drop-down; the whole name is in its tooltip.
    EXPECT_TRUE(choice->currentText().startsWith("Elgato Cam Link 4K")) << choice->currentText().toStdString();
    // U+2026 is the ellipsis that ends a shortened text. The next check compares the shortened
    // text with the width of the whole drop-down.
    EXPECT_TRUE(choice->currentText().endsWith(QChar(0x2026))) << choice->currentText().toStdString();
    EXPECT_LT(choice->fontMetrics().horizontalAdvance(choice->currentText()), choice->width());
    EXPECT_EQ(choice->itemData(3, Qt::ToolTipRole).toString(), longName);

    // QComboBox sends activated only when the user picks an entry, and not on setCurrentIndex, so
    // the test emits it. Index 1 stands for "off" and 0 for "auto".
    emit choice->activated(1);
    drainEvents();
    EXPECT_EQ(controller_->tether().hdmiInput(), "off");
    EXPECT_EQ(prefs_.text(QStringLiteral("tether.hdmi")), "off");
    EXPECT_EQ(choice->currentIndex(), 1);
    emit choice->activated(0);
    drainEvents();
    EXPECT_EQ(prefs_.text(QStringLiteral("tether.hdmi")), "auto");
}

TEST_F(SettingsDialogTest, AnAnswerOvertakenByALaterLookIsDropped)
{
    start();
    // The look-up made on opening gets no answer yet. The refresh starts a second one, which is
    // answered first and brings one card.
    cameraHost_.script(QStringLiteral("videoInputs"), CameraAnswer::held());
    open();
    auto *picker = part<HdmiInputPicker>(QStringLiteral("settings-hdmi-picker"));
    cameraHost_.setVideoInputs({{"card", "Cam Link 4K"}});
    click(part(QStringLiteral("settings-hdmi-refresh")));
    ASSERT_TRUE(processEventsUntil([&] { return picker->inputs().size() == 1; }));

    // Now the first look-up is answered with an empty list. The picker has to go by the order of
    // the questions, not of the answers, or the card would disappear again.
    ASSERT_TRUE(cameraHost_.release(QStringLiteral("videoInputs"), QVariantList{}));
    drainEvents();
    EXPECT_EQ(picker->values(), (QStringList{"auto", "off", "card"})) << "the older, empty list came last";
}

TEST_F(SettingsDialogTest, TheStatusLineNamesTheHdmiInputWhileItsLiveViewRuns)
{
    start();
    cameraHost_.setVideoInputs({{"card", "Cam Link 4K"}});
    open();
    EXPECT_EQ(text(QStringLiteral("settings-hdmi-status")), kUsbText);

    auto starting = controller_->camera().startLiveView();
    // The frame may be sent only once the host has been asked to start, so the call is awaited
    // first.
    ASSERT_TRUE(processEventsUntil([&] { return cameraHost_.callCount(QStringLiteral("startHdmi")) == 1; }));
    // The first frame is what completes the start. The empty result below means that it ended
    // without an error.
    cameraHost_.sendHdmiFrame("first");
    EXPECT_EQ(await(std::move(starting)), std::nullopt);
    ASSERT_EQ(controller_->camera().liveViewSource(), LiveViewSource::hdmi);
    EXPECT_EQ(text(QStringLiteral("settings-hdmi-status")), "Live view now comes from Cam Link 4K.");

    // The stream ends without an error text, live view stops, and the status line has to return to
    // the general advice.
    cameraHost_.sendHdmiEnd(std::nullopt);
    ASSERT_TRUE(processEventsUntil([&] { return !controller_->camera().liveViewActive(); }));
    EXPECT_EQ(text(QStringLiteral("settings-hdmi-status")), kUsbText);
}

TEST_F(SettingsDialogTest, TheStartModeTakesTheWindowDownToTheChosenScreen)
{
    struct Case {
        const char *name;
        QString stored;
        bool editorPushed; // the editor is a page over the start page rather than the gate's screen
        int chosen;
        QString mode;
        StartScreen landed;
    };
    // The first row changes the mode while the gate shows the editor itself. The second picks the
    // editor from a page pushed over the selfbooth start page, and the third chooses the mode
    // already in use.
    const Case cases[] = {
        {"the editor's gate chooses the selfbooth", "editor", false, 0, "selfbooth", StartScreen::selfboothStart},
        {"the editor over the start page chooses the editor", "selfbooth", true, 1, "editor", StartScreen::editor},
        {"the editor again keeps the editor", "editor", false, 1, "editor", StartScreen::editor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.stored);
        StartGate &gate = showWindow();
        // A QPointer turns null when its widget is destroyed, which is how the end of the test
        // tells a kept editor from a new one.
        QPointer<QWidget> editor;
        if (c.editorPushed) {
            editor = new EditorGate(*controller_);
            routes_->push(editor, {QStringLiteral("editor"), RouteKind::page});
            drainEvents();
        } else {
            editor = gate.currentScreen();
        }
        ASSERT_EQ(editor->objectName(), "editor-gate");
        // The button is searched inside the editor, so that a widget of the same name in a screen
        // beneath it cannot be clicked instead.
        click(editor->findChild<QWidget *>(QStringLiteral("settings")));
        ASSERT_EQ(routes_->top()->objectName(), "settings-dialog");
        EXPECT_EQ(switchOf(QStringLiteral("settings-start-mode"))->labels(),
                  (QStringList{"Selfbooth", "Photo editor"}));
        EXPECT_EQ(switchOf(QStringLiteral("settings-start-mode"))->current(), c.stored == "editor" ? 1 : 0);

        choose(QStringLiteral("settings-start-mode"), c.chosen);
        // Carries out the pending deletions, without which the pointer to the editor could still
        // be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(controller_->kiosk().startMode(), c.mode);
        // The kiosk settings are stored as one JSON text under a single key, so the test looks for
        // the part that holds the mode.
        EXPECT_TRUE(prefs_.text(kKioskSettingsKey).value_or("").contains("\"startMode\":\"" + c.mode + "\""));
        // A depth of 1 leaves the gate alone on the routes.
        EXPECT_EQ(routes_->depth(), 1) << "the dialog and every page over the gate are gone";
        EXPECT_EQ(gate.screen(), c.landed);
        EXPECT_TRUE(gate.isVisible());
        // Row one loses the editor because the gate changes its screen. Row two loses it because
        // the pushed page is closed, although the gate then shows an editor of its own. Row three
        // keeps the same widget.
        EXPECT_EQ(editor.isNull(), c.editorPushed || c.landed != StartScreen::editor);
        // The window is destroyed before the controller its screens refer to. Removing the stored
        // settings keeps this row's mode out of the next one.
        routes_.reset();
        controller_.reset();
        prefs_.remove(kKioskSettingsKey);
    }
}

TEST_F(SettingsDialogTest, CtrlCommaInTheEditorOpensTheSettingsOnce)
{
    start(QStringLiteral("editor"));
    showWindow();
    auto press = [this] {
        QWidget *focus = QApplication::focusWidget();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier, QStringLiteral(","));
        // The key goes straight to the widget with the focus, or to the window when none has it.
        // sendEvent returns after delivery, so the event can live on the stack.
        QApplication::sendEvent(focus ? focus : routes_.get(), &key);
        drainEvents();
    };
    press();
    ASSERT_EQ(routes_->depth(), 2);
    EXPECT_EQ(routes_->top()->objectName(), "settings-dialog");
    EXPECT_TRUE(screenEvents().contains("view:settings")) << screenEvents().join(",").toStdString();
    auto *dialog = qobject_cast<SettingsDialog *>(routes_->top());
    ASSERT_NE(dialog, nullptr);
    // The width is an upper limit, since a narrow window may leave less room, while the height is
    // compared exactly.
    EXPECT_LE(dialog->card()->width(), SettingsDialog::kWidth);
    EXPECT_EQ(dialog->card()->height(), SettingsDialog::kHeight) << "taller content scrolls";
    EXPECT_GT(dialog->scrollArea()->widget()->height(), dialog->scrollArea()->viewport()->height());
    EXPECT_TRUE(dialog->findChildren<QPushButton *>(QStringLiteral("dialog-close")).size() == 1);

    // The same key again, with the dialog now on top: a second dialog would make the depth 3.
    press();
    EXPECT_EQ(routes_->depth(), 2) << "the editor under the dialog takes no keys";
    click(part(QStringLiteral("dialog-close")));
    EXPECT_EQ(routes_->depth(), 1);
}

TEST_F(SettingsDialogTest, ALanguageSwitchRelabelsTheOpenDialog)
{
    start();
    SettingsDialog &dialog = open();
    EXPECT_EQ(text(QStringLiteral("dialog-header-title")), "Settings");
    choose(QStringLiteral("settings-language"), 2);
    EXPECT_EQ(l10n::Language::instance().language(), l10n::AppLanguage::vi);
    EXPECT_EQ(prefs_.text(QStringLiteral("language")), "vi");
    // Comparing addresses shows that the open dialog was given new texts and not replaced by a new
    // one.
    ASSERT_EQ(routes_->top(), &dialog) << "the same dialog stays open";
    EXPECT_EQ(text(QStringLiteral("dialog-header-title")), "Cài đặt");
    EXPECT_EQ(text(QStringLiteral("settings-section-appearance")), "GIAO DIỆN");
    EXPECT_EQ(switchOf(QStringLiteral("settings-countdown"))->labels(),
              (QStringList{"Tắt", "3 giây", "5 giây", "10 giây"}));
    // The names of the two languages stay as they are in either language; only the entry for the
    // system is translated.
    EXPECT_EQ(switchOf(QStringLiteral("settings-language"))->labels(),
              (QStringList{"Theo hệ thống", "English", "Tiếng Việt"}));
    EXPECT_EQ(switchOf(QStringLiteral("settings-language"))->current(), 2);
    EXPECT_EQ(part<QComboBox>(QStringLiteral("settings-hdmi"))->itemText(0), "Tự động: dùng card thu khi đã cắm");

    choose(QStringLiteral("settings-language"), 0);
    EXPECT_EQ(l10n::Language::instance().language(), l10n::AppLanguage::system);
    EXPECT_EQ(switchOf(QStringLiteral("settings-language"))->current(), 0);
    // After the system setting the texts would depend on the computer, so English is set before
    // the next comparison. It also leaves English behind for later tests.
    l10n::Language::instance().set(l10n::AppLanguage::en);
    EXPECT_EQ(text(QStringLiteral("settings-section-kiosk")), "CUSTOMER KIOSK");
}

TEST_F(SettingsDialogTest, EveryTextIsTranslated)
{
    start();
    // A chosen card that is not plugged in adds the third entry, so its text is covered as well.
    controller_->tether().setHdmiInput(QStringLiteral("gone"));
    const QStringList left =
        untranslatedTexts([&] { return std::make_unique<SettingsDialog>(*controller_); },
                          {QStringLiteral("Selfbooth"), QStringLiteral("English"), QStringLiteral("Tiếng Việt")},
                          QSize(SettingsDialog::kWidth, SettingsDialog::kHeight));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();

    // The drop-down's entries are no labels, so they are compared here.
    for (const l10n::AppLanguage language : {l10n::AppLanguage::en, l10n::AppLanguage::vi}) {
        l10n::Language::instance().set(language);
        // A new dialog is built after each language change, so this checks the texts it starts
        // with and not the relabelling of an open one.
        SettingsDialog dialog(*controller_);
        drainEvents();
        auto *choice = dialog.findChild<QComboBox *>(QStringLiteral("settings-hdmi"));
        ASSERT_NE(choice, nullptr);
        // The host lists no inputs, which leaves automatic, off and the missing card.
        ASSERT_EQ(choice->count(), 3);
        const bool english = language == l10n::AppLanguage::en;
        // The comparison with english works both ways: the text must match in English and must
        // differ in Vietnamese.
        EXPECT_EQ(choice->itemText(2) == "The chosen card (not plugged in)", english);
        EXPECT_EQ(choice->itemText(1) == "Off: live view over USB", english);
    }
    // The language is shared by the whole process, so it is put back after the loop, which ends in
    // Vietnamese.
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

} // namespace
