/*
 * Implements two top bar buttons that mirror a service: the studio account as a drawn avatar, and
 * the selected photo's upload state as a cloud icon. Each connects to its service's `changed`
 * signal and then reads the whole state again in `refresh`, instead of tracking single changes.
 * Neither reacts to a theme change on its own; the bar's `refresh` calls theirs, which redraws the
 * icons in the new colours. The account button is filled on construction, whereas the Drive button
 * stays hidden until `setPhoto` gives it a path.
 */
#include "ui/home/top_bar_account.h"

#include "cloud/account/booth_account.h"
#include "cloud/account/kiosk_account.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"
#include "ui/account/account_views.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QPainter>

namespace lumivare::ui {

namespace {

constexpr char32_t kPersonGlyph = 0xE7FD;      // person
constexpr char32_t kCloudOffGlyph = 0xE2C1;    // cloud_off
constexpr char32_t kCloudQueueGlyph = 0xE2C2;  // cloud_queue
constexpr char32_t kCloudUploadGlyph = 0xE2C3; // cloud_upload
constexpr char32_t kSyncProblemGlyph = 0xE629; // sync_problem
constexpr char32_t kCloudDoneGlyph = 0xE2BF;   // cloud_done

} // namespace

// An empty string counts as missing, so a result that is present is never empty and callers need
// to test only for `nullopt`.
std::optional<QString> studioAccountName(const std::optional<BoothAccount> &account)
{
    if (!account)
        return std::nullopt;
    if (account->name && !account->name->isEmpty())
        return *account->name;
    if (account->email && !account->email->isEmpty())
        return *account->email;
    return std::nullopt;
}

AccountButton::AccountButton(AppController &controller, std::function<void()> onClick, QWidget *parent)
    : QToolButton(parent), controller_(controller)
{
    setObjectName(QStringLiteral("studio-account"));
    setAutoRaise(true);
    setIconSize(QSize(kIcon, kIcon));
    connect(this, &QToolButton::clicked, this, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    connect(&controller_.account(), &KioskAccount::changed, this, &AccountButton::refresh);
    connect(&controller_.kiosk(), &KioskSettings::changed, this, &AccountButton::refresh);
    refresh();
}

// The letter, the mark and the tooltip are set before the theme is looked up, so `letter()` and
// `marked()` are right even when no icon can be drawn.
void AccountButton::refresh()
{
    const std::optional<QString> name = studioAccountName(controller_.account().account());
    letter_ = name ? AccountAvatar::letterOf(*name) : QString();
    marked_ = controller_.account().problem().has_value();
    setToolTip(name ? l10n::tr(QStringLiteral("Studio account: {name}"), {{QStringLiteral("name"), *name}})
                    : l10n::tr(QStringLiteral("Studio account: not signed in")));
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    const StudioColors &colors = theme->colors;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is allocated in device pixels but painted in logical ones: at a ratio of 2 it is
    // 48 by 48, while the coordinates below still run from 0 to 24. Without the ratio the icon
    // would look blurred on dense screens.
    QPixmap picture(QSize(kIcon, kIcon) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a radius of 11 the box runs from 1 to 23, which leaves one pixel free on each side of
    // the 24 pixel icon.
    const QRectF box(1, 1, 2 * kBadgeRadius, 2 * kBadgeRadius);
    if (letter_.isEmpty()) {
        Glyph::paint(painter, box, kPersonGlyph, colors.text);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(box);
        QFont font = this->font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, letter_);
    }
    // Drawn last so that it lies over the avatar. The dot spans 15 to 23 across and 0 to 8 down,
    // and its outline in the background colour separates it from the circle.
    if (marked_) {
        painter.setPen(QPen(colors.background, 1.5));
        painter.setBrush(colors.warn);
        painter.drawEllipse(QRectF(kIcon - 9, 0, 8, 8));
    }
    // Painting has to end before the pixmap is handed to the icon, as the painter is still active
    // on it until then.
    painter.end();
    setIcon(QIcon(picture));
}

DriveSyncButton::DriveSyncButton(AppController &controller, QWidget *parent)
    : QToolButton(parent), controller_(controller)
{
    setObjectName(QStringLiteral("topbar-drive-sync"));
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    connect(&controller_.drive(), &DriveUploader::changed, this, &DriveSyncButton::refresh);
    // An explicit hide keeps the button from appearing together with its parent while no photo is
    // set.
    setVisible(false);
}

void DriveSyncButton::setPhoto(std::optional<QString> path)
{
    path_ = std::move(path);
    refresh();
}

void DriveSyncButton::refresh()
{
    // Without a path the old icon and tooltip stay in place, which does not show because the
    // button is hidden.
    setVisible(path_.has_value());
    if (!path_)
        return;
    char32_t glyph = kCloudOffGlyph;
    QString tip;
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a new upload state is added.
    switch (controller_.drive().stateOf(*path_)) {
    case UploadState::none:
        glyph = kCloudOffGlyph;
        tip = l10n::tr(QStringLiteral("Not queued for Drive"));
        break;
    case UploadState::waiting:
        glyph = kCloudQueueGlyph;
        tip = l10n::tr(QStringLiteral("Waiting to upload"));
        break;
    case UploadState::uploading:
        glyph = kCloudUploadGlyph;
        tip = l10n::tr(QStringLiteral("Uploading to Drive"));
        break;
    case UploadState::failed:
        glyph = kSyncProblemGlyph;
        tip = l10n::tr(QStringLiteral("Upload failed, retrying"));
        break;
    case UploadState::done:
        glyph = kCloudDoneGlyph;
        tip = l10n::tr(QStringLiteral("On Drive"));
        break;
    }
    setToolTip(tip);
    if (const StudioThemeData *theme = StudioTheme::find(this))
        setIcon(Glyph::icon(glyph, 20, theme->colors.textMuted));
}

} // namespace lumivare::ui
