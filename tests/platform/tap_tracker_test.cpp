/*
 * Checks what TapTracker reports when controls are tapped: a short label for the control, free of
 * file names, folders and typed digits. The tracker is handed only a callback, which appends to
 * labels_, and never the widgets themselves. Tests build controls in one window, show it so that
 * the layout gives them real positions, then send mouse or touch events and compare the labels.
 * Comparing the whole list also catches a tap reported twice. Time is simulated through event
 * timestamps, so long presses cost no waiting.
 */
#include "platform_ui/tap_tracker.h"
#include "support/event_loop.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;

namespace {

class TapTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(800, 600);
        layout_ = new QVBoxLayout(&window_);
    }

    // The layout hands the widget to window_, which then owns and deletes it. SetUp must have run,
    // as it creates layout_.
    template <typename W, typename... Args>
    W *add(Args &&...args)
    {
        auto *widget = new W(std::forward<Args>(args)...);
        layout_->addWidget(widget);
        return widget;
    }

    void show()
    {
        window_.show();
        // Lets the layout settle, since tap() aims at the centre of the widget's rectangle.
        lumivare::testing::drainEvents();
    }

    // A press and a release sent the way the window system delivers them, with the given hold
    // time and movement (no real time passes).
    void press(QWidget *widget, QPoint at, quint64 heldMs = 80, QPoint moved = {})
    {
        const QPoint end = at + moved;
        QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        down.setTimestamp(timestamp_);
        QApplication::sendEvent(widget, &down);
        timestamp_ += heldMs;
        // The release goes to the pressed widget wherever the pointer ends, as it does while a
        // widget holds the mouse.
        QMouseEvent up(QEvent::MouseButtonRelease, end, widget->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        up.setTimestamp(timestamp_);
        QApplication::sendEvent(widget, &up);
        // The clock only moves forward, and the extra second keeps one press well apart from the
        // next.
        timestamp_ += 1000;
    }

    void tap(QWidget *widget) { press(widget, widget->rect().center()); }

    // Declared before tracker_, whose callback writes to it, so it is still alive whenever the
    // tracker is.
    QStringList labels_;
    TapTracker tracker_{[this](const QString &label) { labels_ << label; }};
    QWidget window_;
    QVBoxLayout *layout_ = nullptr;
    quint64 timestamp_ = 5000;
};

TEST_F(TapTrackerTest, LabelsOfTappedControls)
{
    // Line breaks and runs of spaces in the text collapse to single spaces, and the ends are
    // trimmed.
    auto *plain = add<QPushButton>("  Print\n   now ");
    auto *named = add<QPushButton>("Export");
    named->setObjectName("export-button");
    auto *tile = add<QPushButton>("IMG_0001.JPG");
    // Both the text and the object name give away a file here, so the expected label is the
    // neutral "photo" instead of either.
    tile->setObjectName("/home/studio/Photos/IMG_0001.JPG");
    auto *withTooltip = add<QToolButton>();
    withTooltip->setToolTip("Rotate left");
    auto *bare = add<QToolButton>();
    // In button text a single & marks the shortcut key and && stands for a real ampersand, hence
    // "Save & close".
    auto *mnemonic = add<QPushButton>("&Save && close");
    auto *card = add<QPushButton>();
    card->setMinimumHeight(60);
    auto *cardLayout = new QVBoxLayout(card);
    // The card has no text of its own, so its label comes from this child, with the markup
    // removed.
    auto *cardText = new QLabel("<b>Wedding</b> package", card);
    cardLayout->addWidget(cardText);
    auto *text = add<QLabel>("Just a caption");
    show();

    struct Case {
        QWidget *target;
        QStringList expected;
    };
    const Case cases[] = {
        {plain, {"Print now"}},
        {named, {"export-button"}},
        {tile, {"photo"}},
        {withTooltip, {"Rotate left"}},
        {bare, {"unlabeled"}},
        {mnemonic, {"Save & close"}},
        {cardText, {"Wedding package"}}, // a label inside a button: the button is the control
        {text, {}},                      // not a control: no action
    };
    for (const Case &c : cases) {
        labels_.clear();
        tap(c.target);
        EXPECT_EQ(labels_, c.expected) << c.expected.join(",").toStdString();
    }
}

TEST_F(TapTrackerTest, ADropDownNeverReportsItsValue)
{
    const QStringList folders = {"/home/anna/Pictures/Wedding", "/media/card"};
    auto *plain = add<QComboBox>();
    plain->addItems(folders);
    // The tooltip repeats a folder, so falling back to it, as the bare tool button does, would
    // leak the path just like the current item.
    plain->setToolTip(folders.first());
    auto *named = add<QComboBox>();
    named->addItems(folders);
    named->setObjectName("export-folder");
    auto *labelled = add<QComboBox>();
    labelled->addItems(folders);
    // An explicit tapLabel is reported as it stands, in place of the generic "dropdown".
    labelled->setProperty("tapLabel", "folder");
    auto *editable = add<QComboBox>();
    editable->setEditable(true);
    editable->addItems(folders);
    auto *card = add<QPushButton>();
    card->setMinimumHeight(60);
    auto *cardLayout = new QVBoxLayout(card);
    auto *inner = new QComboBox(card);
    inner->addItems(folders);
    cardLayout->addWidget(inner);
    show();

    const struct {
        QComboBox *target;
        QWidget *tapped;
        const char *expected;
    } cases[] = {
        {plain, plain, "dropdown"},       {named, named, "export-folder"}, {labelled, labelled, "folder"},
        {editable, editable, "dropdown"}, {inner, card, "unlabeled"}, // tapped beside the drop-down: the button holds
                                                                      // no text of its own
    };
    for (const auto &c : cases) {
        labels_.clear();
        // The centre of the card is covered by the inner drop-down, so the press aims at the
        // corner.
        if (c.tapped == card)
            press(card, QPoint(2, 2));
        else
            tap(c.target);
        // A press opens the list of a drop-down. It is closed again so that the popup does not get
        // in the way of the next case.
        c.target->hidePopup();
        EXPECT_EQ(labels_, QStringList{c.expected}) << c.expected;
        for (const QString &label : labels_)
            EXPECT_FALSE(label.contains("/")) << label.toStdString();
    }
}

TEST_F(TapTrackerTest, OnlyShortStillPressesAreTaps)
{
    auto *button = add<QPushButton>("Go");
    // Large enough that every release, at most 19 px from (40, 40), stays on the button. Time and
    // distance alone decide, not leaving the control.
    button->setMinimumSize(200, 100);
    show();
    const QPoint at(40, 40);

    struct Case {
        quint64 heldMs;
        QPoint moved;
        bool tap;
    };
    // Both limits are inclusive: 1000 ms and 18 px still count, 1001 ms and 19 px do not. Distance
    // is measured in a straight line: (12, 12) is about 17 px and passes, though its two parts add
    // up to 24.
    const Case cases[] = {
        {1000, QPoint(18, 0), true}, {1001, QPoint(0, 0), false},  {1200, QPoint(0, 0), false},
        {100, QPoint(19, 0), false}, {100, QPoint(13, 13), false}, // 18.4 px on the diagonal
        {100, QPoint(12, 12), true},
    };
    for (const Case &c : cases) {
        labels_.clear();
        press(button, at, c.heldMs, c.moved);
        EXPECT_EQ(labels_.size(), c.tap ? 1 : 0) << c.heldMs << " ms, " << c.moved.x() << "," << c.moved.y();
    }

    // A release without its press (the press went elsewhere) is no tap.
    labels_.clear();
    // The last case pressed this button at the same spot, so this also shows that a finished press
    // is forgotten and cannot pair with a second release.
    QMouseEvent up(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(button, &up);
    EXPECT_TRUE(labels_.isEmpty());
}

TEST_F(TapTrackerTest, APinPadsKeysNeverReportWhatWasTyped)
{
    // Keys marked one by one, and a pad whose keys inherit its label.
    auto *keys = add<QWidget>();
    auto *keysGrid = new QGridLayout(keys);
    auto *pad = add<QWidget>();
    pad->setProperty("tapLabel", "pin_pad");
    auto *padGrid = new QGridLayout(pad);
    QList<QPushButton *> buttons;
    for (int digit = 0; digit <= 9; ++digit) {
        auto *key = new QPushButton(QString::number(digit), keys);
        key->setProperty("tapLabel", "digit");
        keysGrid->addWidget(key, digit / 3, digit % 3);
        auto *padKey = new QPushButton(QString::number(digit), pad);
        // Name, tooltip and text all contain the digit, so the label inherited from the pad has to
        // win over all three.
        padKey->setObjectName(QStringLiteral("pin-key-%1").arg(digit));
        padKey->setToolTip(QString::number(digit));
        padGrid->addWidget(padKey, digit / 3, digit % 3);
        // The two kinds alternate, so digit 4 takes places 8 and 9. The final loop relies on this:
        // even places expect "digit", odd ones "pin_pad".
        buttons << key << padKey;
    }
    show();

    int clicked = 0;
    for (QPushButton *button : buttons)
        QObject::connect(button, &QPushButton::clicked, [&clicked] { ++clicked; });
    for (QPushButton *button : buttons)
        tap(button);

    EXPECT_EQ(clicked, buttons.size()); // the tracker lets every tap through
    // Must hold before the loop below, which pairs labels with buttons by position.
    ASSERT_EQ(labels_.size(), buttons.size());
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        EXPECT_EQ(labels_[i], i % 2 == 0 ? "digit" : "pin_pad");
        EXPECT_FALSE(labels_[i].contains(QRegularExpression("[0-9]"))) << labels_[i].toStdString();
    }
}

TEST_F(TapTrackerTest, ControlsInsideAScaledGraphicsView)
{
    // The kiosk screens' design canvas: ordinary widgets in a proxy, the view scaled.
    auto *view = add<QGraphicsView>();
    view->setMinimumSize(640, 400);
    auto *scene = new QGraphicsScene(view);
    view->setScene(scene);
    auto *canvas = new QWidget;
    canvas->resize(320, 200);
    auto *canvasLayout = new QVBoxLayout(canvas);
    auto *start = new QPushButton("Start", canvas);
    start->setObjectName("welcome-start");
    canvasLayout->addWidget(start);
    // The proxy takes ownership of the canvas, which must have no parent when it is added.
    QGraphicsProxyWidget *proxy = scene->addWidget(canvas);
    view->setSceneRect(proxy->boundingRect());
    // At twice the size, the 320 by 200 canvas covers 640 by 400, the view's minimum size.
    view->setTransform(QTransform::fromScale(2, 2));
    show();

    bool clicked = false;
    QObject::connect(start, &QPushButton::clicked, [&clicked] { clicked = true; });
    // The button's geometry is in canvas coordinates, so its centre goes through the scene and
    // then, with the scale applied, to the viewport.
    const QPointF inScene = proxy->mapToScene(QPointF(start->geometry().center()));
    // The press is sent to the viewport, as a real one would be, so the tracker has to look
    // through the view to find the embedded button.
    press(view->viewport(), view->mapFromScene(inScene));
    EXPECT_EQ(labels_, QStringList({"welcome-start"}));
    EXPECT_TRUE(clicked);
}

TEST_F(TapTrackerTest, ATouchTapCountsOnce)
{
    auto *button = add<QPushButton>("Take photo");
    show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    // The test owns the device it makes.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *touchscreen = device.get();
    // Touch points are given relative to the window, not to the button.
    const QPoint at = button->mapTo(&window_, button->rect().center());
    // Each statement's temporary sequence sends its event when it is destroyed, so press and
    // release go out separately.
    QTest::touchEvent(&window_, touchscreen).press(0, at, &window_);
    QTest::touchEvent(&window_, touchscreen).release(0, at, &window_);
    lumivare::testing::drainEvents();
    // Qt makes mouse events from a touch that no widget accepts, so one tap can show up in two
    // forms but must give one label.
    EXPECT_EQ(labels_, QStringList({"Take photo"}));
}

} // namespace
