/*
 * Draws the identity block, the open button with its countdown, and the preview of the current
 * look, all fed by one refresh call. StartSummary builds its widgets once, and refresh derives
 * every text, visibility and enabled state from the readiness, the account and the seconds passed
 * in. It runs no timer itself: the owner calls refresh again for each new countdown value. Clicks
 * leave through the callbacks given at construction. Theme colours arrive separately: restyle sets
 * them on the labels, while the avatar and the preview button look the theme up each time they
 * paint.
 */
#include "ui/shell/start_summary.h"

#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/page/kiosk_theme_shot.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/wrapped_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivare::ui {

InitialAvatar::InitialAvatar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("start-avatar"));
    setFixedSize(kSize, kSize);
}

void InitialAvatar::setName(const QString &name)
{
    // The emptiness test comes first because at(0) needs at least one character. Example: "
    // anna's studio" is trimmed, length is 1 and the letter becomes "A"; a name of blanks alone
    // ends up as "?".
    const QString trimmed = name.trimmed();
    // A letter outside the basic plane is two UTF-16 units.
    const int length = !trimmed.isEmpty() && trimmed.at(0).isHighSurrogate() ? 2 : 1;
    letter_ = trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(length).toUpper();
    update();
}

void InitialAvatar::paintEvent(QPaintEvent *)
{
    // Without a theme there are no colours to use, so nothing is painted.
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // No outline for the circle. The pen has to be set again before drawText, which draws with the
    // pen and would otherwise leave no letter.
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme->colors.accent);
    painter.drawEllipse(QRectF(rect()));
    TextStyle style = theme->text.titleLarge;
    style.weight = 700;
    painter.setFont(style.font());
    painter.setPen(theme->colors.onAccent);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
}

// The first built-in theme is only a starting picture; StartSummary::refresh replaces it with the
// kiosk's current look. The built-in list must not be empty, because first() needs an element.
ThemePreviewButton::ThemePreviewButton(QWidget *parent)
    : QAbstractButton(parent),
      shot_(new KioskThemeShot(KioskTheme::builtIn().first(), QStringLiteral("welcome"), 10, this))
{
    setObjectName(QStringLiteral("start-theme-preview"));
    setCursor(Qt::PointingHandCursor);
    setMaximumWidth(kMaxWidth);
    // The policy carries the height-for-width flag too, in agreement with the hasHeightForWidth
    // override. Expanding lets the button grow up to its maximum width and also shrink below its
    // size hint.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The shot takes no clicks of its own: they reach the button.
    shot_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The height comes from the shot at the width the button can really get. Example: asked for 900,
// it answers the height for 560; asked for 400, the height for 400. Without the limit a wide
// column would reserve too much height.
int ThemePreviewButton::heightForWidth(int width) const
{
    // Layouts ask with the width they have, not the width the button takes.
    return shot_->heightForWidth(std::min(width, maximumWidth()));
}

void ThemePreviewButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // No layout: a layout would answer the height for the width in place of heightForWidth.
    shot_->setGeometry(rect());
}

// The preferred size is the largest one: the full 560 with the height that belongs to it.
QSize ThemePreviewButton::sizeHint() const
{
    return QSize(kMaxWidth, heightForWidth(kMaxWidth));
}

void ThemePreviewButton::paintEvent(QPaintEvent *)
{
    // The shot paints the picture; the button only shows the keyboard focus.
    if (!hasFocus())
        return;
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and centred on its path, so the path is moved in by 1 on each side. In a
    // button 560 wide it runs from 1 to 559 and the stroke covers 0 to 2 at the left, with nothing
    // cut off at the edge.
    painter.setPen(QPen(theme->colors.accent, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

// Members are initialised in the order of their declaration, not of this list. identity_ and
// countdown_ must therefore stay declared before the widgets that take them as parent. Both are
// containers so that one setVisible call hides a whole group together with its margins.
StartSummary::StartSummary(AppController &controller, StartSummaryActions actions, QWidget *parent)
    : QWidget(parent), controller_(controller), identity_(new QWidget(this)), avatar_(new InitialAvatar(identity_)),
      studio_(wrappedLabel(identity_, QStringLiteral("start-studio-name"), Qt::PlainText)),
      kiosk_(wrappedLabel(identity_, QStringLiteral("start-kiosk-name"), Qt::PlainText)),
      heading_(wrappedLabel(this, QStringLiteral("start-heading"), Qt::PlainText)),
      text_(wrappedLabel(this, QStringLiteral("start-text"), Qt::PlainText)), open_(new QPushButton(this)),
      countdown_(new QWidget(this)),
      countdownText_(wrappedLabel(countdown_, QStringLiteral("start-countdown-text"), Qt::PlainText)),
      cancel_(new QPushButton(countdown_)),
      missing_(wrappedLabel(this, QStringLiteral("start-missing"), Qt::PlainText)),
      preview_(new ThemePreviewButton(this)),
      lookName_(wrappedLabel(this, QStringLiteral("start-theme-name"), Qt::PlainText))
{
    setObjectName(QStringLiteral("start-summary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    identity_->setObjectName(QStringLiteral("start-identity"));
    auto *identity = new QHBoxLayout(identity_);
    // The gap under it goes with it when there is no account.
    identity->setContentsMargins(0, 0, 0, 28);
    identity->setSpacing(14);
    identity->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(studio_);
    names->addWidget(kiosk_);
    identity->addLayout(names, 1);
    column->addWidget(identity_);

    column->addWidget(heading_);
    column->addSpacing(10);
    column->addWidget(text_);
    column->addSpacing(20);

    open_->setObjectName(QStringLiteral("start-open-selfbooth"));
    open_->setProperty("variant", QStringLiteral("filled"));
    open_->setCursor(Qt::PointingHandCursor);
    open_->setMinimumHeight(44);
    // Left alignment keeps the button at its own width; without it the column would stretch it
    // across.
    column->addWidget(open_, 0, Qt::AlignLeft);

    countdown_->setObjectName(QStringLiteral("start-countdown"));
    auto *countdown = new QHBoxLayout(countdown_);
    countdown->setContentsMargins(0, 12, 0, 0);
    countdown->setSpacing(12);
    // One line: the seconds never wrap away from their number.
    countdownText_->setWordWrap(false);
    countdown->addWidget(countdownText_);
    cancel_->setObjectName(QStringLiteral("start-countdown-cancel"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    cancel_->setCursor(Qt::PointingHandCursor);
    countdown->addWidget(cancel_);
    countdown->addStretch(1);
    column->addWidget(countdown_);

    column->addSpacing(12);
    column->addWidget(missing_);
    column->addSpacing(24);
    column->addWidget(preview_);
    column->addSpacing(10);
    column->addWidget(lookName_);
    column->addStretch(1);

    // The lambda owns a copy of the callback, since the actions parameter is gone once the
    // constructor returns. The test is needed because calling an empty std::function throws; an
    // unset action makes the click do nothing. The two connections below follow the same pattern.
    connect(open_, &QPushButton::clicked, this, [open = actions.openSelfbooth] {
        if (open)
            open();
    });
    connect(cancel_, &QPushButton::clicked, this, [cancel = actions.cancelCountdown] {
        if (cancel)
            cancel();
    });
    connect(preview_, &QAbstractButton::clicked, this, [choose = actions.chooseLook] {
        if (choose)
            choose();
    });
    // Comes last because restyle needs all the labels to exist.
    restyle();
}

// Safe to repeat with any mix of arguments, since each visibility is set in both directions. Texts
// of hidden widgets may be stale, but they are written again before those widgets are shown.
void StartSummary::refresh(const StartReadiness &readiness, std::optional<int> secondsLeft)
{
    const std::optional<BoothAccount> &account = controller_.account().account();
    // Without an account the whole block disappears and the names are left as they were. With one,
    // an empty studio name hides its line while the avatar shows "?".
    identity_->setVisible(account.has_value());
    if (account) {
        avatar_->setName(account->studioName);
        studio_->setText(account->studioName);
        studio_->setVisible(!account->studioName.isEmpty());
        kiosk_->setText(l10n::tr(QStringLiteral("Kiosk “{name}”"), {{QStringLiteral("name"), account->kioskName}}));
        kiosk_->setVisible(!account->kioskName.isEmpty());
    }

    // The list of missing items is the single source for the heading, the enabled button and the
    // "Still needed" line, so these can't contradict each other.
    const QStringList missing = readiness.missing();
    const bool ready = missing.isEmpty();
    if (ready) {
        heading_->setText(l10n::tr(QStringLiteral("The selfbooth is ready")));
        text_->setText(l10n::tr(QStringLiteral("Open it so customers can enter their PIN. Staff leave it with Esc or a "
                                               "long press on the logo, then their PIN.")));
    } else {
        heading_->setText(missingHeading(static_cast<int>(missing.size())));
        text_->setText(l10n::tr(QStringLiteral("Do the steps on the right. Once they are all green, open the selfbooth "
                                               "and customers can enter their PIN.")));
        missing_->setText(l10n::tr(QStringLiteral("Still needed: {list}."),
                                   {{QStringLiteral("list"), missing.join(QStringLiteral(", "))}}));
    }
    open_->setText(l10n::tr(QStringLiteral("Open selfbooth")));
    open_->setEnabled(ready);
    missing_->setVisible(!ready);

    // A countdown shows only when the selfbooth is ready. Ready with 5 seconds left gives "Opens
    // by itself in 5 s"; with a step still missing the row stays hidden even if seconds are
    // passed.
    countdown_->setVisible(ready && secondsLeft.has_value());
    if (secondsLeft)
        countdownText_->setText(
            l10n::tr(QStringLiteral("Opens by itself in {n} s"), {{QStringLiteral("n"), *secondsLeft}}));
    cancel_->setText(l10n::tr(QStringLiteral("Cancel")));

    // The account is handed over even when empty. Picture and caption are taken from the same look
    // so that they match.
    const KioskTheme &look = KioskTheme::current(controller_.kiosk().themeId(), account);
    preview_->shot()->setShot(look, QStringLiteral("welcome"));
    lookName_->setText(l10n::tr(QStringLiteral("What customers see: {name}"), {{QStringLiteral("name"), look.name()}}));
}

// Each style is a local copy of a theme style with its own weight or colour. The flag stops
// re-entry if applying them raises another StyleChange here.
void StartSummary::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    const TextStyles &text = theme->text;
    TextStyle studio = text.titleLarge;
    studio.weight = 600;
    studio.color = colors.text;
    applyTextStyle(*studio_, studio);
    TextStyle muted = text.bodyMedium;
    muted.color = colors.textMuted;
    applyTextStyle(*kiosk_, muted);
    applyTextStyle(*lookName_, muted);
    TextStyle heading = text.headlineMedium;
    heading.weight = 700;
    heading.color = colors.text;
    applyTextStyle(*heading_, heading);
    TextStyle body = text.bodyLarge;
    body.color = colors.textMuted;
    applyTextStyle(*text_, body);
    TextStyle countdown = text.titleMedium;
    countdown.weight = 600;
    countdown.color = colors.accent;
    applyTextStyle(*countdownText_, countdown);
    TextStyle missing = text.bodyLarge;
    missing.color = colors.warn;
    applyTextStyle(*missing_, missing);
    // The avatar has no label to restyle: it reads the theme while painting, so a repaint is what
    // brings in the new colours.
    avatar_->update();
    restyling_ = false;
}

void StartSummary::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare::ui
