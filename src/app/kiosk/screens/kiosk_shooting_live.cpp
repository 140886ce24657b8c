/*
 * Stacks the countdown, the call to look at the camera and the error note over the live picture.
 * setState() hands the camera's part of the state to the picture, decides which overlays show and
 * then calls place(). No layout manages these children, so place() works out their geometry by
 * hand, and a resize or a changed gap or note position leads there too.
 */
#include "kiosk/screens/kiosk_shooting_live.h"

#include "camera/shutter.h"
#include "kiosk/controls/kiosk_countdown.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kCountdownTop = 24;
constexpr int kCountdownRight = 32;
constexpr int kLookAbove = 24;
constexpr int kNoteSide = 32;
constexpr int kNoteAbove = 20;
constexpr int kNoteTop = 20;
constexpr int kNoteRadius = 14;

// The capture error over the live picture: white on black at 70 %, rounded below the picture and
// square in its corner.
class ErrorNote : public QLabel {
public:
    // `rounded` chooses the text's alignment here and the corner radius at each paint. Plain text
    // keeps an error message with angle brackets from being read as markup.
    ErrorNote(bool rounded, QWidget *parent) : QLabel(parent), rounded_(rounded)
    {
        setObjectName(QStringLiteral("kiosk-shoot-error"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setContentsMargins(16, 10, 16, 10);
        QFont font = this->font();
        font.setPixelSize(16);
        setFont(font);
        setLabelColour(*this, Qt::white);
        if (rounded)
            setAlignment(Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent() opens its own: a
            // widget can have only one active painter at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 179));
            painter.drawRoundedRect(rect(), rounded_ ? kNoteRadius : 0, rounded_ ? kNoteRadius : 0);
        }
        QLabel::paintEvent(event);
    }

private:
    bool rounded_;
};

} // namespace

// `noteBelow` is fixed for the widget's life and sets both the error note's form and its place:
// rounded and centred above the bottom gap, or square in the top left corner. The overlays stay
// hidden until setState() asks for them.
ShootingLive::ShootingLive(CameraService &camera, Clock &clock, int bottomGap, bool noteBelow, QWidget *parent)
    : QWidget(parent), bottomGap_(bottomGap), noteBelow_(noteBelow), noteTop_(kNoteTop),
      picture_(camera, clock, QStringLiteral("kiosk-live-image"), *this)
{
    countdown_ = new KioskCountdown(0, KioskCountdown::kSize, this);
    countdown_->setObjectName(QStringLiteral("kiosk-countdown"));
    countdown_->hide();
    look_ = shootingLabel(this, 22, QFont::DemiBold, Qt::white);
    look_->setAlignment(Qt::AlignHCenter);
    addBlackGlow(*look_);
    look_->hide();
    error_ = new ErrorNote(noteBelow, this);
    error_->hide();
}

void ShootingLive::setState(const ShootingLiveState &state)
{
    picture_.setState({.cameraUsable = state.cameraUsable,
                       .liveRuns = state.liveRuns,
                       .liveError = state.liveError,
                       .mirror = state.mirror,
                       .grid = state.grid,
                       .quarterTurns = state.quarterTurns,
                       .noticeOnDark = !state.framed});

    countdown_->setVisible(state.countdown.has_value());
    if (state.countdown)
        countdown_->setSeconds(*state.countdown);
    look_->setText(l10n::tr(QStringLiteral("Look at the camera!")));
    // Stays up after the countdown has ended, for as long as the capture is busy.
    look_->setVisible(state.countdown.has_value() || state.busy);
    // An old error gives way to the next attempt: it is hidden while a countdown or a capture
    // runs, and shows again afterwards if the state still carries one.
    const bool showError = state.shootError && !state.busy && !state.countdown;
    if (showError)
        error_->setText(shootErrorMessage(*state.shootError));
    error_->setVisible(showError);
    // Keeps the overlays above whatever the picture has put into this widget. The error note is
    // raised last and so ends on top.
    for (QWidget *over :
         {static_cast<QWidget *>(countdown_), static_cast<QWidget *>(look_), static_cast<QWidget *>(error_)})
        over->raise();
    // Needed even at an unchanged size, because a new error text changes the note's height.
    place();
}

void ShootingLive::setNoteTop(int top)
{
    // The default corner distance is the lower limit: a `top` of 10 becomes 20, one of 96 stays
    // 96. The clamped value is what gets compared, so 5 after 10 moves nothing.
    const int clamped = std::max(kNoteTop, top);
    if (clamped == noteTop_)
        return;
    noteTop_ = clamped;
    place();
}

void ShootingLive::setBottomGap(int gap)
{
    if (gap == bottomGap_)
        return;
    bottomGap_ = gap;
    place();
}

void ShootingLive::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::StudioTheme::find(this) ? ui::StudioTheme::colors(this).panel : QColor(Qt::black));
}

void ShootingLive::resizeEvent(QResizeEvent *)
{
    place();
}

void ShootingLive::place()
{
    const int w = width();
    const int h = height();
    picture_.place();
    const QSize circle = countdown_->sizeHint();
    countdown_->setGeometry(w - kCountdownRight - circle.width(), kCountdownTop, circle.width(), circle.height());
    const int lookHeight = look_->sizeHint().height();
    // The bottom edge lies 24 px above the gap: in an area 700 high with a gap of 100 and a text
    // 30 high, the label starts at 546 and ends at 576.
    look_->setGeometry(0, h - bottomGap_ - kLookAbove - lookHeight, w, lookHeight);
    if (noteBelow_) {
        // Uses the full width less 32 px on each side, so 800 gives 736. This strip overlaps the
        // call to look at the camera, which works because setState() shows the note only when that
        // call is hidden.
        const int noteWidth = std::max(0, w - 2 * kNoteSide);
        const int noteHeight = error_->heightForWidth(noteWidth);
        error_->setGeometry(kNoteSide, h - bottomGap_ - kNoteAbove - noteHeight, noteWidth, noteHeight);
    } else {
        // As narrow as its text allows, but never past the side margins. The outer max() covers an
        // area under 64 px wide, where the difference turns negative: 50 gives -14 and so 0.
        const int noteWidth = std::max(0, std::min(error_->sizeHint().width(), w - 2 * kNoteSide));
        const int noteHeight = error_->heightForWidth(noteWidth);
        error_->setGeometry(kNoteSide, noteTop_, noteWidth, noteHeight);
    }
}

} // namespace lumivare
