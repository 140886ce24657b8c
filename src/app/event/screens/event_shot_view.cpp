/*
 * Shows one viewed shot at full size next to a column with the Drive code, the photo's upload
 * state and the buttons to print or go back. refresh() reads everything from the controller, and
 * the owner has to call it, because nothing here listens for changes. Resizing is handled apart
 * from that: fitCode() shrinks the square of the code so that the texts and buttons below it still
 * fit. The two free functions at the top turn upload progress into a state and that state into a
 * sentence.
 */
#include "event/screens/event_shot_view.h"

#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/qr_view.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kBigDecodeWidth = 1800;
constexpr int kSide = 24;
constexpr int kQrPad = 20;
constexpr int kSpinnerSize = 48;
constexpr int kBadgeSize = 28;
constexpr qreal kButtonHeight = 56;
constexpr int kColumnSpacing = 16;
constexpr int kLeastCode = 160;
constexpr char32_t kPrintGlyph = 0xE8AD;
constexpr char32_t kBackGlyph = 0xE5C4;

} // namespace

UploadState viewedUploadState(const ShotProgress &progress, const Photo &photo)
{
    // This is asked first: while a style is still being applied the photo counts as waiting,
    // whatever the uploader says about its path.
    if (progress.styling(photo))
        return UploadState::waiting;
    if (photo.isEdited())
        return progress.editedStateOf(photo.path, progress.editedKey(photo));
    return progress.stateOf(photo.path);
}

QString viewedUploadText(UploadState state)
{
    switch (state) {
    case UploadState::done:
        return l10n::tr(QStringLiteral("This photo is on Drive."));
    case UploadState::uploading:
        return l10n::tr(QStringLiteral("This photo is uploading…"));
    case UploadState::failed:
        return l10n::tr(QStringLiteral("Upload failed, retrying soon."));
    case UploadState::none:
    case UploadState::waiting:
        // Both states share the sentence after the switch. Listing them instead of using a default
        // lets the compiler point out a state that is added later.
        break;
    }
    return l10n::tr(QStringLiteral("This photo is waiting to upload."));
}

EventShotView::EventShotView(EventController &event, ThumbnailCache &large, QWidget *parent)
    : QWidget(parent), event_(event), large_(large)
{
    setObjectName(QStringLiteral("event-shot-view"));
    const ui::StudioColors colours = eventColours(parent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSide, kSide, kSide, kSide);
    row->setSpacing(kSide);
    photo_ = new EventTap(QStringLiteral("event-view-photo"), this);
    connect(photo_, &QAbstractButton::clicked, this, [this] { event_.closeView(); });
    row->addWidget(photo_, 1);

    auto *column = new QVBoxLayout;
    column->setSpacing(kColumnSpacing);
    row->addLayout(column);
    qrBox_ = new QWidget(this);
    qrBox_->setObjectName(QStringLiteral("event-drive-qr"));
    qrBox_->setFixedSize(kColumnWidth, kColumnWidth);
    // Remembers the side now in use, so that fitCode() can tell whether a resize changes it.
    qrSide_ = kColumnWidth;
    // A plain widget paints no background of its own; the fill uses the palette's Window colour,
    // set to white below. The code keeps its light ground this way in a dark theme too.
    qrBox_->setAutoFillBackground(true);
    QPalette white = qrBox_->palette();
    white.setColor(QPalette::Window, Qt::white);
    qrBox_->setPalette(white);
    auto *qrStack = new QGridLayout(qrBox_);
    qrStack->setContentsMargins(0, 0, 0, 0);
    qr_ = new ui::QrView(QString(), kColumnWidth - 2 * kQrPad, Qt::black, Qt::white, 2, qrBox_);
    qr_->setObjectName(QStringLiteral("event-drive-qr-code"));
    spinner_ = new ui::BusySpinner(event.app().clock(), kSpinnerSize, qrBox_);
    spinner_->setObjectName(QStringLiteral("event-drive-qr-spinner"));
    spinner_->setColor(Qt::darkGray);
    qrError_ = new QLabel(qrBox_);
    qrError_->setObjectName(QStringLiteral("event-drive-qr-error"));
    qrError_->setWordWrap(true);
    qrError_->setAlignment(Qt::AlignCenter);
    qrError_->setContentsMargins(kQrPad, kQrPad, kQrPad, kQrPad);
    QFont errorFont = qrError_->font();
    errorFont.setPixelSize(17);
    qrError_->setFont(errorFont);
    setLabelColour(*qrError_, QColor(0xFF1A1A1A));
    auto *centred = new QWidget(qrBox_);
    auto *centre = new QGridLayout(centred);
    // Kept because fitCode() puts a new code widget into this grid. Code and spinner share its one
    // cell, and the error note lies over the whole box in the outer grid.
    qrCentre_ = centre;
    centre->addWidget(qr_, 0, 0, Qt::AlignCenter);
    centre->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    spinner_->setFixedSize(kSpinnerSize, kSpinnerSize);
    qrStack->addWidget(centred, 0, 0);
    qrStack->addWidget(qrError_, 0, 0);
    column->addWidget(qrBox_, 0, Qt::AlignHCenter);

    scan_ = shootingLabel(this, 16, QFont::Normal, colours.text, QStringLiteral("event-drive-scan"));
    scan_->setWordWrap(true);
    scan_->setFixedWidth(kColumnWidth);
    column->addWidget(scan_);

    uploadRow_ = new QWidget(this);
    auto *uploadLine = new QHBoxLayout(uploadRow_);
    uploadLine->setContentsMargins(0, 0, 0, 0);
    uploadLine->setSpacing(10);
    uploadText_ =
        shootingLabel(uploadRow_, 16, QFont::Normal, colours.textMuted, QStringLiteral("event-view-upload-text"));
    uploadText_->setWordWrap(true);
    // Leaves room for the badge, which is not in this layout: refresh() places it by hand.
    uploadLine->addSpacing(kBadgeSize + 4);
    uploadLine->addWidget(uploadText_, 1);
    uploadRow_->setFixedSize(kColumnWidth, kBadgeSize + 4);
    column->addWidget(uploadRow_);
    // Takes up the spare height, so the buttons stay at the bottom of the column.
    column->addStretch(1);

    print_ = new KioskSecondaryButton({}, this);
    print_->setObjectName(QStringLiteral("event-view-print"));
    print_->setFixedWidth(kColumnWidth);
    close_ = new KioskSecondaryButton({}, this);
    close_->setObjectName(QStringLiteral("event-view-close"));
    close_->setFixedWidth(kColumnWidth);
    column->addWidget(print_);
    column->addWidget(close_);
    refresh();
}

void EventShotView::refresh()
{
    const PhotoPtr shot = event_.viewed();
    // Without a viewed shot the last picture stays in place; the rest is still refreshed, which
    // the constructor relies on.
    if (shot) {
        const QString identity = eventShotIdentity(*shot);
        if (photo_->pictureKey() != identity) {
            photo_->setPicture(eventPhoto(*shot, large_, kBigDecodeWidth, KioskFit::contain, photo_));
            photo_->setPictureKey(identity);
        }
    }

    const ui::StudioColors colours = eventColours(this);
    setLabelColour(*scan_, colours.text);
    setLabelColour(*uploadText_, colours.textMuted);
    const std::optional<QString> &link = event_.shareLink();
    // Link and error are combined so that exactly one of code, spinner and note is meant to be
    // visible. A link hides an error, and having neither means it is loading.
    qr_->setText(link.value_or(QString()));
    qr_->setVisible(link.has_value());
    spinner_->setVisible(!link && !event_.shareError());
    qrError_->setText(l10n::tr(QStringLiteral("The Drive link is not available. Ask the staff.")));
    qrError_->setVisible(!link && event_.shareError());
    scan_->setText(l10n::tr(QStringLiteral("Scan to open every photo of the event on Google Drive")));

    delete badge_;
    if (shot) {
        const ShotProgress progress = eventShotProgress(event_);
        badge_ = shotBadge(event_.app().clock(), progress, *shot, kBadgeSize, uploadRow_);
        badge_->setObjectName(QStringLiteral("event-view-upload"));
        // A badge of 28 in a row 32 high is centred by starting at 2. It is a new child outside
        // the layout, so it also has to be shown explicitly.
        badge_->move(0, 2);
        badge_->show();
        uploadText_->setText(viewedUploadText(viewedUploadState(progress, *shot)));
    }

    // No count from the controller means no limit here and is read as 1. A count of 0 disables
    // printing and changes the label to say why.
    const bool canPrint = event_.printsLeft().value_or(1) >= 1;
    KioskButtonSpec print{.label = canPrint ? l10n::tr(QStringLiteral("Print this photo"))
                                            : l10n::tr(QStringLiteral("No prints left")),
                          .icon = kPrintGlyph,
                          .height = kButtonHeight};
    if (canPrint && shot)
        print.onPressed = [this, shot] { event_.openPrint(shot); };
    print_->setSpec(std::move(print));
    close_->setSpec({.label = l10n::tr(QStringLiteral("Back to shooting")),
                     .onPressed = [this] { event_.closeView(); },
                     .icon = kBackGlyph,
                     .height = kButtonHeight});
}

void EventShotView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCode();
}

void EventShotView::fitCode()
{
    // Adds up what stands under the code, with 5 gaps of 16 = 80 for the spacing in the column.
    // The scan line wraps, so its height has to be asked for at the column's width.
    const int below = scan_->heightForWidth(kColumnWidth) + uploadRow_->height() + print_->sizeHint().height() +
                      close_->sizeHint().height() + 5 * kColumnSpacing;
    // With a height of 500 and 320 taken below, 500 - 48 - 320 = 132 is raised to 160, and the
    // code itself gets 120 after its padding. A tall view stops at the column's width.
    const int side = std::clamp(height() - 2 * kSide - below, kLeastCode, int(kColumnWidth));
    // Most resizes end here, without making the code again.
    if (side == qrSide_)
        return;
    qrSide_ = side;
    qrBox_->setFixedSize(side, side);
    const QString text = qr_->text();
    // isVisible() would be false whenever the view itself is hidden. Asking relative to the box
    // gives the state that refresh() chose, which the new widget has to take over.
    const bool visible = qr_->isVisibleTo(qrBox_);
    delete qr_;
    // The size is given at construction, so another side needs a new widget. Text and visibility
    // were read before the old one was deleted.
    qr_ = new ui::QrView(text, side - 2 * kQrPad, Qt::black, Qt::white, 2);
    qr_->setObjectName(QStringLiteral("event-drive-qr-code"));
    qrCentre_->addWidget(qr_, 0, 0, Qt::AlignCenter);
    // The new code is the youngest child and would lie over the spinner in their shared cell.
    spinner_->raise();
    qr_->setVisible(visible);
}

} // namespace lumivare
