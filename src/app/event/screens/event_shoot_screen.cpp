/*
 * Builds the guests' shooting screen as a column of top bar, main area and bottom bar, and keeps
 * it in step with the controller and services. Every signal it listens to leads to the same
 * refresh(), which reads the whole state again and passes it on to the parts, so the order in
 * which signals arrive does not matter. Presses go the other way: they call the controller, and
 * the screen changes only when a refresh reads the new state. The style sheet is the one part made
 * on demand, and it lies outside the layout.
 */
#include "event/screens/event_shoot_screen.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/screens/event_live_area.h"
#include "event/screens/event_screen_parts.h"
#include "event/screens/event_shoot_bar.h"
#include "event/screens/event_shot_row.h"
#include "event/screens/event_shot_view.h"
#include "kiosk/screens/kiosk_shutter_button.h"
#include "kiosk/style/style_panel.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QPainter>

namespace lumivare {

namespace {

constexpr int kBigDecodeWidth = 1800;
constexpr int kBottomSide = 24;
constexpr int kBottomApart = 24;
constexpr char32_t kStyleGlyph = 0xE663;
constexpr int kStyleGlyphSize = 38;
constexpr int kRing = 3;
constexpr int kLabelSize = 15;
constexpr int kLabelGap = 6;

// The bottom bar's background.
class BottomBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), eventColours(this).surface);
    }
};

// The main area: its views lie over each other, each filling it; one shows at a time.
class MainArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // There is no layout here, so this is what sizes the views. Hidden ones are sized too and
        // have the right geometry when they are shown. Only direct children are touched; whatever
        // lies inside a view is placed by the view itself.
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

} // namespace

EventStyleButton::EventStyleButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("event-style-open"));
    setCursor(Qt::PointingHandCursor);
    QFont label = font();
    label.setPixelSize(kLabelSize);
    label.setWeight(QFont::DemiBold);
    // The font has to be set before refreshTexts(), which measures the label with it to fix the
    // button's size.
    setFont(label);
    refreshTexts();
}

void EventStyleButton::refreshTexts()
{
    setText(l10n::tr(QStringLiteral("Beauty")));
    setAccessibleName(l10n::tr(QStringLiteral("Filters & edits")));
    // The size is fixed again after each change of text, because a translation may be wider than
    // the disc.
    setFixedSize(sizeHint());
    update();
}

QSize EventStyleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The label gets 8 pixels to spare and the disc sets the least width: a text 60 wide gives
    // max(76, 68) = 76, one 90 wide gives 98.
    return {std::max(kDisc, metrics.horizontalAdvance(text()) + 8), kDisc + kLabelGap + metrics.height()};
}

void EventStyleButton::paintEvent(QPaintEvent *)
{
    const QColor text = eventColours(this).text;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    // A pen is centred on the outline, so the ellipse is inset by half the ring. With a disc of 76
    // and a ring of 3 it spans 1.5 to 74.5 and the stroke reaches exactly 0 and 76. A button 98
    // wide shifts this by 11 to keep the disc over the middle of the label.
    const QRectF disc((width() - kDisc) / 2.0 + kRing / 2.0, kRing / 2.0, kDisc - kRing, kDisc - kRing);
    painter.setPen(QPen(Qt::white, kRing));
    painter.setBrush(QColor(0, 0, 0, 115));
    painter.drawEllipse(disc);
    const QRectF glyph(disc.center().x() - kStyleGlyphSize / 2.0, disc.center().y() - kStyleGlyphSize / 2.0,
                       kStyleGlyphSize, kStyleGlyphSize);
    ui::Glyph::paint(painter, glyph, kStyleGlyph, Qt::white);
    painter.setPen(text);
    // The qualified call is needed because the local text is the colour.
    painter.drawText(QRectF(0, kDisc + kLabelGap, width(), height() - kDisc - kLabelGap), Qt::AlignHCenter,
                     this->text());
}

EventShootScreen::EventShootScreen(EventController &event, std::function<void()> staffAction, ThumbnailCache &small,
                                   ThumbnailCache &large, QWidget *parent)
    : QWidget(parent), event_(event), small_(small), large_(large)
{
    setObjectName(QStringLiteral("event-shoot-screen"));
    AppController &app = event.app();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new EventShootBar(event, std::move(staffAction), this);
    column->addWidget(bar_);

    auto *main = new MainArea(this);
    main->setObjectName(QStringLiteral("event-main"));
    // The three views share this parent and overlap; refresh() decides which of them is visible.
    live_ = new EventLiveArea(app.camera(), app.clock(), main);
    review_ = new EventTap(QStringLiteral("event-review"), main);
    connect(review_, &QAbstractButton::clicked, this, [this] { event_.continueReview(); });
    view_ = new EventShotView(event, large, main);
    column->addWidget(main, 1);

    auto *bottom = new BottomBar(this);
    bottom->setObjectName(QStringLiteral("event-bottom-bar"));
    bottom->setFixedHeight(kBottomHeight);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(kBottomSide, 0, kBottomSide, 0);
    row->setSpacing(kBottomApart);
    row_ = new EventShotRow(event, small, bottom);
    row->addWidget(row_, 1);
    style_ = new EventStyleButton(bottom);
    connect(style_, &QAbstractButton::clicked, this, [this] { event_.openStyle(); });
    row->addWidget(style_, 0, Qt::AlignVCenter);
    shutter_ = new KioskShutterButton(app.clock(), bottom);
    shutter_->setObjectName(QStringLiteral("event-shutter"));
    connect(shutter_, &QAbstractButton::clicked, this, [this] {
        // live() reflects what the last refresh() passed to setState(). It is true during a
        // countdown as well, so a press then also reaches shoot(), and the controller decides what
        // it does.
        if (shutter_->live())
            event_.shoot();
    });
    row->addWidget(shutter_, 0, Qt::AlignVCenter);
    column->addWidget(bottom);

    connect(&event_, &EventController::changed, this, &EventShootScreen::refresh);
    connect(&app.camera(), &CameraService::changed, this, &EventShootScreen::refresh);
    connect(&app.shutter(), &Shutter::changed, this, &EventShootScreen::refresh);
    connect(&app.tether(), &TetherSettings::changed, this, &EventShootScreen::refresh);
    connect(&app.drive(), &DriveUploader::changed, this, &EventShootScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &EventShootScreen::refresh);
    // Must come after all parts are made, since refresh() uses every one of them.
    refresh();
}

EventShootScreen::~EventShootScreen() = default;

void EventShootScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Now inside the page's theme.
    refresh();
}

bool EventShootScreen::cameraUsable() const
{
    const CameraService &camera = event_.app().camera();
    // canCapture() may have no answer yet; that counts as no, so the shutter does not go live on a
    // guess.
    return camera.status() == CameraStatus::ready && camera.canCapture().value_or(false);
}

void EventShootScreen::refresh()
{
    AppController &app = event_.app();
    const Shutter &shutter = app.shutter();
    bar_->refresh();

    const PhotoPtr viewed = event_.viewed();
    // A viewed shot takes precedence over a review, and the live view shows only when there is
    // neither. Exactly one of the three is visible after each refresh.
    const PhotoPtr reviewed = viewed ? nullptr : event_.reviewed();
    view_->setVisible(viewed != nullptr);
    // The shot view does not listen to the controller itself, so it is brought up to date from
    // here while it shows.
    if (viewed)
        view_->refresh();
    review_->setVisible(reviewed != nullptr);
    if (reviewed) {
        const QString identity = eventShotIdentity(*reviewed);
        // Refreshes also come with changes that have nothing to do with the photo. Comparing the
        // identity keeps the large picture from being made again each time; it is replaced only
        // when another identity is reviewed.
        if (review_->pictureKey() != identity) {
            review_->setPicture(eventPhoto(*reviewed, large_, kBigDecodeWidth, KioskFit::contain, review_));
            review_->setPictureKey(identity);
        }
    }
    const bool live = !viewed && !reviewed;
    live_->setVisible(live);
    // The state is passed on even while the live view is hidden, so it is current when it comes
    // back.
    live_->setState({
        .cameraUsable = cameraUsable(),
        .liveRuns = app.camera().liveViewActive(),
        .liveError = event_.liveError(),
        .mirror = app.tether().mirror(),
        .countdown = shutter.countdown(),
        .busy = shutter.busy(),
        .shootError = shutter.error(),
    });

    row_->refresh();
    style_->refreshTexts();
    style_->setEnabled(!shutter.busy());
    const bool counting = shutter.countdown().has_value();
    // A countdown keeps the button live even if the camera stops being usable meanwhile, so the
    // guest's press still gets through.
    const bool shutterLive = cameraUsable() || counting;
    shutter_->setState(shutterLive, counting, shutter.busy());
    shutter_->setEnabled(shutterLive);

    // The pointer guards against a second sheet: while the style stays open, later refreshes find
    // it set and only place the sheet again.
    if (event_.styleOpen() && !styleSheet_) {
        styleSheet_ = new StylePanel(event_, StyleCaches{small_, large_}, this);
        styleSheet_->show();
    } else if (!event_.styleOpen() && styleSheet_) {
        styleSheet_->hide();
        // Deletion waits for the event loop, so a change signalled from within the sheet does not
        // destroy it in the middle of its own call. The QPointer becomes null once the sheet is
        // gone.
        styleSheet_->deleteLater();
    }
    placeSheet();
}

void EventShootScreen::placeSheet()
{
    if (!styleSheet_)
        return;
    // The sheet is not in the column's layout, so it is sized by hand on each refresh and resize,
    // and raised to cover the bars and the main area.
    styleSheet_->setGeometry(rect());
    styleSheet_->raise();
}

void EventShootScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSheet();
}

} // namespace lumivare
