/*
 * Shows an update offer as a strip and keeps it in step with UpdateCheck, which holds the state of
 * the update. Clicks don't alter the strip themselves: the changed signal of UpdateCheck leads to
 * refresh, which sets texts, icons and visibility anew from the current stage. A language or style
 * change takes the same path. Apart from the strip, the banner opens the notes of a version just
 * installed, but only while it is visible. UpdateCheck is held through a QPointer, so it is tested
 * before use.
 */
#include "ui/update/update_banner.h"

#include "base/errors.h"
#include "cloud/cloud_log.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/update/two_line_label.h"
#include "ui/update/update_dialog.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/toast.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kUpdateGlyph = 0xE62A;  // system_update
constexpr char32_t kRestartGlyph = 0xF053; // restart_alt
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kIconSize = 24;
constexpr int kButtonIcon = 18;
constexpr int kLeastTextWidth = 240;

QPushButton *stripButton(const QString &key, const QString &variant, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(key);
    // The style sheet selects on this property, so it is set while the button is being built; left
    // unset, the button gets the plain QPushButton look.
    if (!variant.isEmpty())
        button->setProperty("variant", variant);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(kButtonIcon, kButtonIcon));
    return button;
}

// The button's text as it stands: "&" would otherwise mark a keyboard shortcut.
QString asButtonText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The pointer is taken by value because the coroutine can outlive the click that started it; a
// reference could dangle once it is suspended.
QCoro::Task<> install(QPointer<UpdateCheck> updates)
{
    if (!updates)
        co_return;
    auto installing = updates->install();
    co_await installing;
}

// Marks the version's notes as seen before they open, so that they never come back, even after
// a restart; the dialog opens after the current frame, and only over a banner still on screen.
QCoro::Task<> openWhatsNew(QPointer<UpdateBanner> banner, QPointer<UpdateCheck> updates, AppUpdate update)
{
    auto marking = updates->whatsNewShown();
    co_await marking;
    // The banner or the update check can be destroyed while the marking is awaited, so both are
    // tested again before use.
    if (!banner || !updates)
        co_return;
    // With the banner as context object, Qt drops the queued call if the banner is destroyed
    // first. The lambda tests again because the banner may be hidden, or the update check
    // destroyed, before it runs.
    QMetaObject::invokeMethod(
        banner,
        [banner, updates, update] {
            if (!banner || !updates || !banner->isVisible())
                return;
            showUpdateDialog(banner, *updates, update, {.whatsNew = true});
        },
        Qt::QueuedConnection);
}

} // namespace

UpdateBanner::UpdateBanner(UpdateCheck &updates, OpenAddress open, Clock &clock, QWidget *parent)
    : QWidget(parent), updates_(&updates), open_(std::move(open)), clock_(clock)
{
    setObjectName(QStringLiteral("update-banner-holder"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    strip_ = new QFrame(this);
    strip_->setObjectName(QStringLiteral("update-banner"));
    outer->addWidget(strip_);
    auto *rows = new QVBoxLayout(strip_);
    rows->setContentsMargins(14, 8, 8, 8);
    rows->setSpacing(6);
    topRow_ = new QHBoxLayout;
    topRow_->setSpacing(10);
    rows->addLayout(topRow_);
    bottomRow_ = new QHBoxLayout;
    bottomRow_->setSpacing(10);
    // The stretch pushes the actions to the right when arrange moves them into this row.
    bottomRow_->addStretch();
    rows->addLayout(bottomRow_);

    icon_ = new QLabel(strip_);
    icon_->setFixedSize(kIconSize, kIconSize);
    topRow_->addWidget(icon_, 0, Qt::AlignVCenter);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    text_ = new TwoLineLabel(strip_);
    middle->addWidget(text_);
    progress_ = new QProgressBar(strip_);
    progress_->setObjectName(QStringLiteral("update-banner-progress"));
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    middle->addWidget(progress_);
    topRow_->addLayout(middle, 1);

    // The action buttons share one parent widget, so arrange can move them between the rows in one
    // step.
    actions_ = new QWidget(strip_);
    auto *actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(10);
    details_ = stripButton(QStringLiteral("update-banner-details"), QStringLiteral("text"), actions_);
    actionRow->addWidget(details_, 0, Qt::AlignVCenter);
    download_ = stripButton(QStringLiteral("update-banner-download"), {}, actions_);
    actionRow->addWidget(download_, 0, Qt::AlignVCenter);
    install_ = stripButton(QStringLiteral("update-banner-install"), {}, actions_);
    actionRow->addWidget(install_, 0, Qt::AlignVCenter);
    busy_ = new BusySpinner(clock_, 20, actions_);
    busy_->setObjectName(QStringLiteral("update-banner-busy"));
    actionRow->addWidget(busy_, 0, Qt::AlignVCenter);
    topRow_->addWidget(actions_, 0, Qt::AlignVCenter);
    close_ = stripButton(QStringLiteral("update-banner-close"), QStringLiteral("text"), strip_);
    close_->setFixedWidth(36);
    // The close button must stay the last item of the top row: arrange puts the actions back just
    // before the last item.
    topRow_->addWidget(close_, 0, Qt::AlignVCenter);

    connect(details_, &QPushButton::clicked, this, [this] {
        if (updates_ && updates_->available())
            showUpdateDialog(this, *updates_, *updates_->available(), {.open = open_});
    });
    connect(download_, &QPushButton::clicked, this, &UpdateBanner::download);
    connect(install_, &QPushButton::clicked, this, [this] { install(updates_); });
    connect(close_, &QPushButton::clicked, this, [this] {
        if (updates_)
            updates_->dismiss();
    });
    connect(&updates, &UpdateCheck::changed, this, [this] {
        refresh();
        considerWhatsNew();
    });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &UpdateBanner::refresh);
    refresh();
}

void UpdateBanner::download()
{
    if (!updates_ || !updates_->available() || !open_)
        return;
    const QString address = updates_->available()->url.toString();
    try {
        open_(address);
    } catch (const std::exception &error) {
        qCDebug(lcUpdate).noquote() << "open the download:" << error.what();
        // The toast appears over the banner, so while that is hidden the failure goes to the log
        // alone.
        if (isVisible())
            showToast(this, errorText(error), clock_);
    }
}

void UpdateBanner::refresh()
{
    // Style changes made below can lead back here through changeEvent; the flag turns such a
    // nested call away. It is cleared only at the end, so no early return may be added in between.
    if (refreshing_)
        return;
    refreshing_ = true;
    const std::optional<AppUpdate> offer = updates_ ? updates_->available() : std::nullopt;
    strip_->setVisible(offer.has_value());
    if (offer) {
        const UpdateStage stage = displayedStage(*updates_);
        text_->setObjectName(QStringLiteral("update-banner-") + toText(stage));
        text_->setText(bannerText(stage, *offer, *updates_));
        progress_->setVisible(stage == UpdateStage::downloading);
        // The clamp keeps a share outside 0 to 1 within the bar's range of 1000 steps; 0.4567
        // gives 457.
        progress_->setValue(int(std::lround(std::clamp(updates_->progress(), 0.0, 1.0) * 1000)));
        details_->setText(l10n::tr(QStringLiteral("What’s new")));
        details_->setVisible(!offer->points().isEmpty() || offer->image.has_value());
        download_->setText(l10n::tr(QStringLiteral("Download the new version")));
        download_->setVisible(stage == UpdateStage::none || stage == UpdateStage::failed);
        const bool ready = stage == UpdateStage::ready;
        install_->setVisible(ready);
        const QString variant = offer->force ? QStringLiteral("text") : QStringLiteral("filled");
        // Compared first, so that the button is polished again only when the variant really
        // changes and not on each progress step.
        if (install_->property("variant").toString() != variant) {
            install_->setProperty("variant", variant);
            // The sheet's look of the other variant applies once the button is polished again.
            install_->style()->unpolish(install_);
            install_->style()->polish(install_);
        }
        install_->setText(offer->force ? l10n::tr(QStringLiteral("Update now"))
                                       : asButtonText(l10n::tr(QStringLiteral("Update & restart"))));
        busy_->setVisible(stage == UpdateStage::installing);
        close_->setVisible(stage != UpdateStage::installing);
        close_->setToolTip(l10n::tr(QStringLiteral("Close")));

        // Without a theme above the banner the texts and buttons still work; just the theme's
        // colours, text style and icons are left out.
        if (const StudioThemeData *theme = StudioTheme::find(this)) {
            const QString look = QStringLiteral("QFrame#update-banner { background: %1; border: 1px solid %2; "
                                                "border-radius: 8px; }")
                                     .arg(theme->colors.panel.name(), theme->colors.line.name());
            // Setting a sheet restyles the strip and the widgets in it, so an equal one is not set
            // again.
            if (strip_->styleSheet() != look)
                strip_->setStyleSheet(look);
            applyTextStyle(*text_, theme->text.bodyMedium);
            icon_->setPixmap(Glyph::pixmap(kUpdateGlyph, kIconSize, theme->colors.text, icon_->devicePixelRatioF()));
            install_->setIcon(offer->force
                                  ? QIcon()
                                  : Glyph::icon(kRestartGlyph, kButtonIcon, theme->controls.filledButton.foreground));
            close_->setIcon(Glyph::icon(kCloseGlyph, kButtonIcon, theme->colors.textMuted));
            busy_->setColor(theme->colors.textMuted);
        }
        // Comes last, because the width the actions ask for depends on the texts and visibility
        // set above.
        arrange();
    }
    refreshing_ = false;
}

void UpdateBanner::considerWhatsNew()
{
    // A hidden banner leaves the notes unmarked; they are considered again at the next changed
    // signal or at the banner's first show.
    if (!updates_ || !isVisible() || !updates_->whatsNew())
        return;
    openWhatsNew(this, updates_, *updates_->whatsNew());
}

void UpdateBanner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Once after the first frame, as on every notification.
    QMetaObject::invokeMethod(this, &UpdateBanner::considerWhatsNew, Qt::QueuedConnection);
}

void UpdateBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void UpdateBanner::arrange()
{
    // The sentence keeps room for a few words; where the buttons would leave it less, they go
    // to a row of their own under it.
    const int needed = kIconSize + kLeastTextWidth + actions_->sizeHint().width() + close_->width() + 3 * 10 + 22;
    // In the sum above, 22 is the strip's left and right margins, 14 + 8, and 3 * 10 the gaps
    // between four items. Actions 300 wide need 24 + 240 + 300 + 36 + 30 + 22 = 652, so a width of
    // 640 is narrow and 652 isn't. A width of 0 doesn't count as narrow.
    const bool narrow = width() > 0 && width() < needed;
    if (narrow == narrow_)
        return;
    narrow_ = narrow;
    if (narrow) {
        topRow_->removeWidget(actions_);
        bottomRow_->addWidget(actions_);
    } else {
        bottomRow_->removeWidget(actions_);
        // The row then holds icon, sentence and close button, so the count is 3 and index 2 puts
        // the actions before the close button.
        topRow_->insertWidget(topRow_->count() - 1, actions_, 0, Qt::AlignVCenter);
    }
}

void UpdateBanner::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Pixmaps and icons carry their colours as pixels, so a new theme doesn't reach them until
    // refresh draws them again.
    if (event->type() == QEvent::StyleChange)
        refresh();
}

} // namespace lumivare::ui
