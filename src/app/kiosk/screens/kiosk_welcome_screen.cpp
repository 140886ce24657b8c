/*
 * Hands a layout widget two builders, one per orientation, and keeps guarded pointers to the
 * widgets of the latest build in parts_. refresh() fills those widgets with text and state; it
 * runs after a build, after a key, and on signals from the controller, the account and the
 * language. Digits flow from the pad through digit() to submit(), which waits for the controller's
 * answer and, on a refusal, empties the digits and starts the shake. Digits, error text and the
 * shake's start time belong to the screen, not to the arrangement, so they survive a new build.
 */
#include "kiosk/screens/kiosk_welcome_screen.h"

#include "booth/core/frame_styles.h"
#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/controls/pin_pad.h"
#include "kiosk/screens/kiosk_welcome_parts.h"
#include "kiosk/session/kiosk_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare {

namespace {

constexpr int kPadding = 56;
constexpr int kPortraitBottom = 40;
constexpr int kPanelWidth = 520;
constexpr int kPanelPadding = 40;
constexpr int kPanelGap = 22;
constexpr int kLangGap = 8;
constexpr int kHeadlineGap = 20;
constexpr int kInvitationWidth = 500;
constexpr int kSampleHeight = 170;
constexpr int kPortraitSampleHeight = 300;
constexpr int kSampleGap = 18;
// Each pad has to fit inside the panel's padding: in landscape 520 less 40 on either side leaves
// 440 for a pad of 380.
constexpr int kLandscapePad = 380;
constexpr qreal kLandscapeKey = 84;
constexpr int kPortraitPad = 480;
constexpr qreal kPortraitKey = 100;
constexpr int kStatusHeight = 48;
constexpr int kSpinner = 28;
constexpr qreal kErrorSize = 17;
constexpr int kProblemPadding = 16;
constexpr int kProblemGlyph = 28;
constexpr qreal kProblemSize = 16;
constexpr qreal kHintSize = 13;
constexpr qreal kHintOpacity = 0.7;
constexpr int kHintRight = 24;
constexpr int kHintBottom = 16;
constexpr char32_t kWarningGlyph = 0xE002;
constexpr Milliseconds kShakeFrame{16};

// A box filled in one of the theme's colours, with an optional border.
class FilledBox : public QWidget {
public:
    FilledBox(QColor fill, QColor border, qreal borderWidth, qreal radius, QWidget *parent)
        : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)), borderWidth_(borderWidth),
          radius_(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so half of it would fall outside the widget and be cut
        // off. A border of 2 moves the path in by 1 on every side.
        const qreal half = borderWidth_ / 2;
        // A QPen of width 0 still draws a hairline, so no border has to mean no pen at all.
        painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius_, radius_);
    }

private:
    QColor fill_;
    QColor border_;
    qreal borderWidth_;
    qreal radius_;
};

// A wrapped text that asks for the height of all its lines at the width it has: the columns of
// stretches it sits in ask a label for its height without the width.
class WrappedLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Both hints keep QLabel's width and replace only the height, so the surrounding column
    // reserves room for the lines as they wrap now.
    QSize sizeHint() const override { return atWidth(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return atWidth(QLabel::minimumSizeHint()); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const int needed = linesHeight();
        // Setting the minimum height can bring on another resize. Comparing with the last height
        // ends that loop, since the same width gives the same height again.
        if (needed != lines_) {
            lines_ = needed;
            // A column whose own share is fixed (the portrait parts) heeds only the minimum.
            setMinimumHeight(needed);
            updateGeometry();
        }
    }

private:
    QSize atWidth(QSize hint) const
    {
        if (width() > 0)
            hint.setHeight(linesHeight());
        return hint;
    }
    int linesHeight() const
    {
        // The rectangle's height of 1 << 20 is only ample room to wrap into; the height returned
        // is that of the lines. A width of 0 is raised to 1.
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width()), 1 << 20),
                                                       Qt::TextWordWrap | Qt::AlignLeft, text());
        return lines.height() + 2 * margin();
    }

    // The height last asked for; -1 means none yet, so the first resize always sets the minimum.
    int lines_ = -1;
};

// With wrapped set, the label measures its own lines. The PIN hint and the error turn on word wrap
// themselves and keep QLabel's usual hints.
QLabel *styledLabel(const ui::TextStyle &style, QWidget *parent, bool wrapped = false)
{
    QLabel *label = wrapped ? new WrappedLabel(parent) : new QLabel(parent);
    label->setWordWrap(wrapped);
    ui::applyTextStyle(*label, style);
    return label;
}

QString sampleResource(const QString &id)
{
    // An id without a style gives an empty name, and the sample then stands as an image that
    // cannot be loaded.
    const std::optional<BoothFrameStyle> style = byId(id);
    return style ? QStringLiteral(":/") + style->previewAsset() : QString();
}

} // namespace

// The clock is held by reference and comes from the kiosk's app, so kiosk and app must outlive the
// screen.
WelcomeScreen::WelcomeScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff)), clock_(kiosk.app().clock())
{
    setObjectName(QStringLiteral("kiosk-welcome"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A builder may run while staffHint_ is still unset. That is harmless because arrangement()
    // only queues refresh(), which uses the hint, for a later turn of the event loop.
    layout_ = new KioskLayout([this](QWidget *place) { return arrangement(place, false); },
                              [this](QWidget *place) { return arrangement(place, true); }, this);
    column->addWidget(layout_);

    // A child of the screen itself, outside the layout, so it stays when the arrangement changes
    // and has to be placed by hand.
    staffHint_ = new QLabel(this);
    staffHint_->setObjectName(QStringLiteral("kiosk-staff-hint"));
    // Presses on the hint go through to whatever lies beneath it.
    staffHint_->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(&kiosk_, &KioskController::changed, this, &WelcomeScreen::refresh);
    connect(&kiosk_.app().account(), &KioskAccount::changed, this, &WelcomeScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &WelcomeScreen::refresh);
}

WelcomeScreen::~WelcomeScreen() = default;

bool WelcomeScreen::portrait() const
{
    return layout_->portrait();
}

qreal WelcomeScreen::shakeValue() const
{
    if (!shakeStart_)
        return 0;
    // Progress comes from the clock, not from counting frames, so late frames skip ahead and the
    // shake still takes 420 ms: 105 ms gives 0.25. The clamp also covers a clock that was set
    // back.
    const qreal elapsed = qreal(shakeStart_->msecsTo(clock_.now()));
    return std::clamp<qreal>(elapsed / qreal(kShake.count()), 0, 1);
}

qreal WelcomeScreen::shakeOffset(qreal value)
{
    // Three full swings under a swing that shrinks in a straight line. At 0.25 the sine of 1.5 pi
    // is -1, so the offset is -12 * 0.75 = -9; at 0 and at 1 the dots are centred.
    return std::sin(value * 6 * std::numbers::pi) * kShakeSwing * (1 - value);
}

QWidget *WelcomeScreen::arrangement(QWidget *place, bool portrait)
{
    // Drops the pointers to the previous build, so refresh() reaches only the widgets made from
    // here on.
    parts_ = {};
    auto *root = new QWidget(place);
    // The cast gives both branches a common type; the two layout classes do not convert to each
    // other.
    QBoxLayout *outer = portrait ? static_cast<QBoxLayout *>(new QVBoxLayout(root)) : new QHBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *invite = new QWidget(root);
    auto *left = new QVBoxLayout(invite);
    left->setContentsMargins(kPadding, kPadding, kPadding, portrait ? kPortraitBottom : kPadding);
    left->setSpacing(0);
    left->addWidget(topRow(invite));
    // Equal stretches above and below the headline keep it midway between the top row and the
    // samples.
    left->addStretch(1);
    left->addWidget(headlineBlock(invite));
    left->addStretch(1);
    left->addWidget(samples(invite, portrait ? kPortraitSampleHeight : kSampleHeight));

    QWidget *panel = pinPanel(root, portrait);
    if (portrait) {
        // Shares by the parts alone, whatever the content would like.
        invite->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        // With no spacing between them, a height of 1100 splits into 500 for the invitation and
        // 600 for the panel.
        outer->addWidget(invite, 5);
        outer->addWidget(panel, 6);
    } else {
        outer->addWidget(invite, 1);
        // The panel keeps its width and the invitation takes the rest: 1400 of a screen 1920 wide.
        panel->setFixedWidth(kPanelWidth);
        outer->addWidget(panel);
    }
    // The arrangement is in the tree once it is returned; refreshed then, at the next turn.
    QMetaObject::invokeMethod(this, &WelcomeScreen::refresh, Qt::QueuedConnection);
    return root;
}

QWidget *WelcomeScreen::topRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kLangGap);
    // The logo alone has a stretch, so it gets the width the buttons leave and shrinks into it.
    // onStaff_ is copied, not moved, because the next build needs it again.
    layout->addWidget(new WelcomeLogo(onStaff_, clock_, row), 1, Qt::AlignVCenter);
    // The two labels name the languages in their own words and are never translated.
    parts_.vi = new WelcomeLangButton(QStringLiteral(u"Tiếng Việt"), row);
    parts_.en = new WelcomeLangButton(QStringLiteral("English"), row);
    // The language is compared at the time of the press. A press on the one in force ends here and
    // never reaches setLanguage(), which would also count as a touch.
    connect(parts_.vi, &QAbstractButton::clicked, this, [this] {
        if (!l10n::Language::instance().isVietnamese())
            kiosk_.setLanguage(l10n::AppLanguage::vi);
    });
    connect(parts_.en, &QAbstractButton::clicked, this, [this] {
        if (l10n::Language::instance().isVietnamese())
            kiosk_.setLanguage(l10n::AppLanguage::en);
    });
    layout->addWidget(parts_.vi, 0, Qt::AlignVCenter);
    layout->addWidget(parts_.en, 0, Qt::AlignVCenter);
    return row;
}

QWidget *WelcomeScreen::headlineBlock(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kHeadlineGap);
    parts_.headline = styledLabel(KioskType::display(parent), block, true);
    parts_.headline->setObjectName(QStringLiteral("kiosk-welcome-headline"));
    // The only translated text set during the build; the other labels stay empty until the queued
    // refresh().
    parts_.headline->setText(l10n::tr(QStringLiteral("Shoot it yourself,\ntake your photos home.")));
    column->addWidget(parts_.headline);
    parts_.invitation = styledLabel(KioskType::body(parent), block, true);
    parts_.invitation->setObjectName(QStringLiteral("kiosk-welcome-text"));
    parts_.invitation->setMaximumWidth(kInvitationWidth);
    column->addWidget(parts_.invitation);
    return block;
}

QWidget *WelcomeScreen::samples(QWidget *parent, int height)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSampleGap);
    auto *first = new WelcomeSample(sampleResource(QStringLiteral("film_black")), -4, height, row);
    first->setObjectName(QStringLiteral("kiosk-sample-film_black"));
    auto *second = new WelcomeSample(sampleResource(QStringLiteral("coquette")), 3, height, row);
    second->setObjectName(QStringLiteral("kiosk-sample-coquette"));
    // Bottom alignment lines up the prints and the caption although their heights differ; the
    // stretch at the end keeps them together on the left.
    layout->addWidget(first, 0, Qt::AlignBottom);
    layout->addWidget(second, 0, Qt::AlignBottom);
    parts_.samplesCaption = styledLabel(KioskType::small(parent), row);
    layout->addWidget(parts_.samplesCaption, 0, Qt::AlignBottom);
    layout->addStretch(1);
    return row;
}

QWidget *WelcomeScreen::problemBox(QWidget *parent)
{
    // The box and its glyph take the colours as they are now and keep them until the next build.
    const ui::StudioColors &c = ui::StudioTheme::colors(parent);
    auto *box = new FilledBox(c.surface, c.warn, 2, 12, parent);
    box->setObjectName(QStringLiteral("kiosk-account-problem"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(kProblemPadding, kProblemPadding, kProblemPadding, kProblemPadding);
    row->setSpacing(12);
    auto *glyph = new QLabel(box);
    glyph->setPixmap(ui::Glyph::pixmap(kWarningGlyph, kProblemGlyph, c.warn));
    glyph->setFixedSize(kProblemGlyph, kProblemGlyph);
    row->addWidget(glyph, 0, Qt::AlignTop);
    ui::TextStyle text = ui::StudioTheme::text(parent).bodyMedium;
    text.size = kProblemSize;
    text.height = 1.35;
    text.color = c.text;
    parts_.problemText = styledLabel(text, box, true);
    row->addWidget(parts_.problemText, 1);
    parts_.problem = box;
    return box;
}

QWidget *WelcomeScreen::pinPanel(QWidget *parent, bool portrait)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(parent);
    // With a border width of 0 the invalid border colour is never used.
    auto *panel = new FilledBox(c.panel, QColor(), 0, 0, parent);
    panel->setObjectName(QStringLiteral("kiosk-pin-panel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    column->setSpacing(kPanelGap);
    // This stretch and its twin at the end centre the whole stack in the panel's height.
    column->addStretch(1);
    column->addWidget(problemBox(panel));

    auto *labels = new QVBoxLayout;
    labels->setSpacing(8);
    parts_.pinLabel = styledLabel(KioskType::label(parent), panel);
    parts_.pinLabel->setAlignment(Qt::AlignCenter);
    labels->addWidget(parts_.pinLabel);
    parts_.pinHint = styledLabel(KioskType::small(parent), panel);
    parts_.pinHint->setObjectName(QStringLiteral("kiosk-pin-hint"));
    parts_.pinHint->setAlignment(Qt::AlignCenter);
    parts_.pinHint->setWordWrap(true);
    labels->addWidget(parts_.pinHint);
    column->addLayout(labels);

    parts_.dots = new ShakingDots(kPinLength, panel);
    column->addWidget(parts_.dots);

    // The keys start disabled if a PIN is being checked, so turning the screen during the check
    // does not bring back a live pad.
    parts_.pad = new PinPad([this](const QString &d) { digit(d); },
                            [this] {
                                // Clearing leaves error_ alone: the refusal stays readable until
                                // the next digit is typed.
                                digits_.clear();
                                refresh();
                            },
                            [this] {
                                // On an empty string chop() does nothing, so no check is needed.
                                digits_.chop(1);
                                refresh();
                            },
                            portrait ? kPortraitKey : kLandscapeKey, !kiosk_.busy(), panel);
    // Fixed at its own width: the column would otherwise ask its height for the panel's width.
    const int padWidth = portrait ? kPortraitPad : kLandscapePad;
    parts_.pad->setFixedSize(padWidth, parts_.pad->heightForWidth(padWidth));
    column->addWidget(parts_.pad, 0, Qt::AlignHCenter);

    auto *status = new QWidget(panel);
    // Spinner and error take turns in this row. Its fixed height keeps the pad from moving when
    // they swap or when the error is empty.
    status->setFixedHeight(kStatusHeight);
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    parts_.spinner = new ui::BusySpinner(clock_, kSpinner, status);
    parts_.spinner->setColor(c.accent);
    statusLayout->addWidget(parts_.spinner, 0, Qt::AlignCenter);
    ui::TextStyle error = ui::StudioTheme::text(parent).bodyMedium;
    error.size = kErrorSize;
    error.color = c.warn;
    parts_.error = styledLabel(error, status);
    parts_.error->setObjectName(QStringLiteral("kiosk-pin-error"));
    parts_.error->setAlignment(Qt::AlignCenter);
    parts_.error->setWordWrap(true);
    statusLayout->addWidget(parts_.error, 1);
    column->addWidget(status);
    column->addStretch(1);
    return panel;
}

// Writes the whole state into whichever widgets exist. The pointers are tested because a signal
// can arrive when the parts of an arrangement are gone; running it twice changes nothing.
void WelcomeScreen::refresh()
{
    const bool vietnamese = l10n::Language::instance().isVietnamese();
    const bool busy = kiosk_.busy();
    if (parts_.vi && parts_.en) {
        parts_.vi->setCurrent(vietnamese);
        parts_.en->setCurrent(!vietnamese);
        // Only the outlined button carries its key: the filled one is the language in force.
        parts_.vi->setObjectName(vietnamese ? QString() : QStringLiteral("kiosk-lang-vi"));
        parts_.en->setObjectName(vietnamese ? QStringLiteral("kiosk-lang-en") : QString());
    }
    if (parts_.headline)
        parts_.headline->setText(l10n::tr(QStringLiteral("Shoot it yourself,\ntake your photos home.")));
    if (parts_.invitation)
        parts_.invitation->setText(l10n::tr(
            QStringLiteral("Enter the PIN on your slip to start. No code yet? Buy a session at the counter.")));
    if (parts_.samplesCaption)
        parts_.samplesCaption->setText(l10n::tr(QStringLiteral("Studio samples")));
    if (parts_.problem) {
        // One test covers both pointers, as the text is a child of the box. With no problem the
        // box is hidden and its text emptied.
        const std::optional<QString> problem = kiosk_.app().account().problem();
        parts_.problem->setVisible(problem.has_value());
        parts_.problemText->setText(problem.value_or(QString()));
    }
    if (parts_.pinLabel)
        parts_.pinLabel->setText(l10n::tr(QStringLiteral("6-DIGIT PIN")));
    if (parts_.pinHint)
        parts_.pinHint->setText(l10n::tr(QStringLiteral("Enter the PIN on your receipt")));
    if (parts_.dots) {
        parts_.dots->dots()->set(kPinLength, int(digits_.size()));
        // The offset is worked out afresh, so dots built in the middle of a shake join it where it
        // stands.
        parts_.dots->setOffset(shakeOffset(shakeValue()));
    }
    if (parts_.pad)
        parts_.pad->setKeysEnabled(!busy);
    if (parts_.spinner && parts_.error) {
        parts_.spinner->setVisible(busy);
        parts_.error->setVisible(!busy);
        parts_.error->setText(error_.value_or(QString()));
    }
    // Without a theme to be found the hint keeps the style it had.
    if (const ui::StudioThemeData *theme = ui::StudioTheme::find(this)) {
        ui::TextStyle hint = theme->text.bodyMedium;
        hint.size = kHintSize;
        hint.color = theme->colors.textMuted;
        // The opacity multiplies the colour's own alpha: 0.5 becomes 0.35.
        hint.color.setAlphaF(float(kHintOpacity * hint.color.alphaF()));
        ui::applyTextStyle(*staffHint_, hint);
    }
    staffHint_->setText(l10n::tr(QStringLiteral("Staff: press Esc or hold the logo for settings")));
    // Must follow the new style and text, since both change the size from which the position is
    // worked out.
    placeStaffHint();
}

void WelcomeScreen::digit(const QString &digit)
{
    // Drops a seventh digit and any key that arrives while the controller is busy, so digits_
    // never grows past a full PIN here.
    if (digits_.size() >= kPinLength || kiosk_.busy())
        return;
    digits_ += digit;
    error_.reset();
    // Refreshed before sending, so the sixth dot is filled while the answer is awaited. The task
    // from submit() is not kept; a QCoro task starts at once and runs on without it.
    refresh();
    if (digits_.size() == kPinLength)
        submit();
}

QCoro::Task<> WelcomeScreen::submit()
{
    // The screen may be deleted during the wait. This guard lives in the coroutine's own frame and
    // must be checked before any member is touched again.
    const QPointer<WelcomeScreen> self(this);
    auto asking = kiosk_.enterPin(digits_);
    const std::optional<QString> answer = co_await asking;
    if (!self)
        co_return;
    // An answer is a refusal. Without one the six digits stay, and digit() accepts no more.
    if (answer) {
        error_ = *answer;
        digits_.clear();
        startShake();
    }
    refresh();
}

void WelcomeScreen::startShake()
{
    shakeStart_ = clock_.now();
    // Assigning the new timer destroys one still running, so a second refusal starts the shake
    // over. At 16 ms a frame, the 27th, at 432 ms, is the first past the end.
    shakeFrames_ = clock_.periodic(kShakeFrame, [this] { shakeFrame(); });
}

void WelcomeScreen::shakeFrame()
{
    // Moved before the end is tested, so the last frame puts the dots at exactly 0.
    if (parts_.dots)
        parts_.dots->setOffset(shakeOffset(shakeValue()));
    if (shakeStart_ && shakeValue() >= 1) {
        shakeStart_.reset();
        // Stopped from inside its own call: the timer goes once the call is over, unless a new
        // shake has started by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!shakeStart_)
                    shakeFrames_.reset();
            },
            Qt::QueuedConnection);
    }
}

void WelcomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeStaffHint();
}

void WelcomeScreen::placeStaffHint()
{
    staffHint_->adjustSize();
    // Measured from the bottom right corner: a hint of 300 by 20 on a screen of 1920 by 1080 goes
    // to 1596, 1044.
    staffHint_->move(width() - kHintRight - staffHint_->width(), height() - kHintBottom - staffHint_->height());
    staffHint_->raise();
}

} // namespace lumivare
