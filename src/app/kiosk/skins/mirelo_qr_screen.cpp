/*
 * Builds the QR screen once and afterwards only rewrites its contents. The constructor assembles
 * header, main card and bottom row through helpers that create the widgets without words and keep
 * pointers to the ones that change. Every later change goes through refresh(), which reads the
 * booking, the upload counts, the time left, the skin and the language afresh and pushes them into
 * those widgets. Because refresh() uses the stored pointers unchecked, it may run only after all
 * the helpers have finished.
 */
#include "kiosk/skins/mirelo_qr_screen.h"

#include "cloud/account/upload_report.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/mirelo_button.h"
#include "kiosk/skins/mirelo_caps.h"
#include "kiosk/skins/mirelo_card.h"
#include "kiosk/skins/mirelo_frame.h"
#include "kiosk/skins/mirelo_pill.h"
#include "kiosk/skins/mirelo_qr_parts.h"
#include "kiosk/skins/mirelo_wordmark.h"
#include "kiosk/skins/skin_text.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/qr_view.h"

#include <QBoxLayout>
#include <QEvent>

#include <cmath>

namespace lumivare {

namespace {

constexpr QMargins kFramePadding{26, 20, 26, 16};
constexpr int kApart = 16;
constexpr int kColumnsApart = 24;
constexpr char32_t kCheckGlyph = 0xE86C;
constexpr char32_t kEditGlyph = 0xE413;
constexpr char32_t kDownloadGlyph = 0xE2C4;
constexpr char32_t kPrintGlyph = 0xE8AD;
constexpr char32_t kPhotoGlyph = 0xE412;
constexpr char32_t kCloudGlyph = 0xE2BF;
constexpr char32_t kPhoneGlyph = 0xE32C;

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// Returns a recipe and not a finished style: size, shade and height are captured by value, while
// font and colours are looked up each time the recipe is run for a place. That is what lets
// restyle() pick up a new skin or theme.
SkinText::StyleAt bodyText(qreal size, bool muted, qreal height = 1.3)
{
    return [=](const QWidget *place) {
        ui::TextStyle style;
        style.family = KioskSkinContext::skin(place).bodyFont.value_or(QString());
        style.size = size;
        style.height = height;
        const ui::StudioColors colours = coloursAt(place);
        style.color = muted ? colours.textMuted : colours.text;
        return style;
    };
}

} // namespace

MireloQrScreen::MireloQrScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff))
{
    setObjectName(QStringLiteral("kiosk-qr-screen"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kApart);
    column->addWidget(header(content));

    auto *mainInside = new QWidget(content);
    auto *columns = new QHBoxLayout(mainInside);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(kColumnsApart);
    // The left column takes all the stretch; the right one keeps the fixed width that refresh()
    // gives its card.
    columns->addWidget(leftColumn(mainInside), 1);
    columns->addWidget(rightColumn(mainInside), 0);
    main_ = new MireloCard(mainInside, QMargins(24, 22, 24, 22), std::nullopt, std::nullopt, content);
    main_->setObjectName(QStringLiteral("kiosk-qr-main"));
    column->addWidget(main_, 1);
    column->addWidget(bottomRow(content));

    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(new MireloPageFrame(content, kFramePadding, this));

    // The three sources share one slot, so it does not matter which of them reports first or
    // whether several report the same change. The screen is the receiver, so Qt drops these
    // connections when it is destroyed.
    connect(&kiosk_, &KioskController::changed, this, &MireloQrScreen::refresh);
    connect(&kiosk_.app().uploads(), &UploadReport::changed, this, &MireloQrScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &MireloQrScreen::refresh);
    // Fills in the first texts. It has to stay last, since it reaches into widgets from every
    // helper above.
    refresh();
}

MireloQrScreen::~MireloQrScreen() = default;

QWidget *MireloQrScreen::header(QWidget *parent)
{
    auto *inside = new QWidget(parent);
    auto *row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    // The callback tests onStaff_ first because calling an empty std::function throws, and the
    // constructor accepts one without a handler.
    wordmark_ = new MireloWordmark(
        26,
        [this] {
            if (onStaff_)
                onStaff_();
        },
        true, inside, kiosk_.app().clock());
    row->addWidget(wordmark_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    lang_ = new MireloLanguageSwitch(kiosk_, inside);
    row->addWidget(lang_, 0, Qt::AlignVCenter);
    auto *card = new MireloCard(inside, QMargins(22, 10, 18, 10), 18, std::nullopt, parent);
    card->setObjectName(QStringLiteral("kiosk-qr-header"));
    return card;
}

QWidget *MireloQrScreen::leftColumn(QWidget *parent)
{
    auto *left = new QWidget(parent);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only icon and size are fixed here. refresh() copies this spec and adds the label, so what is
    // set now is kept through later updates.
    complete_ = new MireloPill({.icon = kCheckGlyph, .size = 12}, left);
    complete_->setObjectName(QStringLiteral("kiosk-qr-complete"));
    column->addWidget(complete_, 0, Qt::AlignLeft);
    column->addSpacing(14);
    ready_ = new SkinText(
        [](const QWidget *place) {
            // Takes the plain body style at this place and passes it through the skin's display
            // style, so the headline follows a change of skin like the other texts.
            ui::TextStyle style = bodyText(52, false, 1.1)(place);
            return display(KioskSkinContext::skin(place), style);
        },
        Qt::AlignLeft, left);
    ready_->setObjectName(QStringLiteral("kiosk-qr-ready"));
    column->addWidget(ready_);
    column->addSpacing(8);
    scan_ = new SkinText(bodyText(16, true), Qt::AlignLeft, left);
    column->addWidget(scan_);
    column->addSpacing(18);

    auto *features = new QHBoxLayout;
    features->setSpacing(14);
    // The order of the icons must match the order of the texts in refresh(), which pairs them by
    // position: the first card gets the first title and line.
    for (const char32_t icon : {kEditGlyph, kDownloadGlyph, kPrintGlyph}) {
        const MireloFeature feature = mireloFeatureCard(icon, left);
        featureTitles_.append(feature.title);
        featureLines_.append(feature.line);
        features->addWidget(feature.card, 1);
    }
    column->addLayout(features);
    column->addSpacing(18);
    // Spare height gathers here, which keeps the figures at the bottom of the column and the texts
    // at the top. The fixed 18 before it remains even when there is no height to spare.
    column->addStretch(1);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(14);
    // Asked for without a note, so taken.note is null and is not kept; the page figure below asks
    // for one, and refresh() relies on it being there.
    const MireloFigure taken = mireloFigureCard(kPhotoGlyph, false, left);
    takenLabel_ = taken.label;
    taken_ = taken.value;
    taken_->setObjectName(QStringLiteral("kiosk-qr-taken"));
    const MireloFigure page = mireloFigureCard(kCloudGlyph, true, left);
    pageLabel_ = page.label;
    uploads_ = page.value;
    uploads_->setObjectName(QStringLiteral("kiosk-qr-uploads"));
    uploadsNote_ = page.note;
    uploadsNote_->setObjectName(QStringLiteral("kiosk-qr-uploads-note"));
    // Of equal height, side by side.
    figures->addWidget(taken.card, 1);
    // Both cards have the same stretch, so they share the width evenly whatever their numbers say.
    figures->addWidget(page.card, 1);
    column->addLayout(figures);
    return left;
}

QWidget *MireloQrScreen::rightColumn(QWidget *parent)
{
    auto *inside = new QWidget(parent);
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The code and its words sit in the middle of the room the countdown leaves.
    column->addStretch(1);
    // Starts without a label. refresh() hides the pill while there is no booking and writes the
    // code into it once there is one.
    code_ = new MireloPill({.size = 12}, inside);
    code_->setObjectName(QStringLiteral("kiosk-online-code"));
    column->addWidget(code_, 0, Qt::AlignHCenter);
    qr_ = new MireloQrBox(inside);
    column->addWidget(qr_, 0, Qt::AlignHCenter);

    auto *phone = new QHBoxLayout;
    phone->setSpacing(6);
    // This stretch and the one after the text hold the icon and its words together in the middle
    // of the line.
    phone->addStretch(1);
    phone->addWidget(new MireloGlyph(
                         kPhoneGlyph, 16, [](const ui::StudioColors &c) { return c.textMuted; }, inside),
                     0, Qt::AlignVCenter);
    phone_ = new SkinText(bodyText(12.5, true), Qt::AlignLeft, inside);
    phone_->setSingleLine(true);
    phone->addWidget(phone_, 0, Qt::AlignVCenter);
    phone->addStretch(1);
    column->addLayout(phone);
    // Pairs with the stretch at the top of the column: both take an equal part of the spare
    // height, which centres the code above the time card and the button.
    column->addStretch(1);

    auto *timeInside = new QWidget(inside);
    auto *time = new QVBoxLayout(timeInside);
    time->setContentsMargins(0, 0, 0, 0);
    time->setSpacing(10);
    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(10);
    backIn_ = new SkinText(bodyText(13, false), Qt::AlignLeft, timeInside);
    // The words take the spare width, so the countdown pill stays at the far end of the row.
    timeRow->addWidget(backIn_, 1, Qt::AlignVCenter);
    countdown_ = new MireloPill({.filled = true, .size = 11}, timeInside);
    countdown_->setObjectName(QStringLiteral("kiosk-qr-countdown"));
    timeRow->addWidget(countdown_, 0, Qt::AlignVCenter);
    time->addLayout(timeRow);
    bar_ = new MireloTimeBar(timeInside);
    time->addWidget(bar_);
    auto *timeCard = new MireloCard(timeInside, QMargins(16, 12, 16, 14), 14, std::nullopt, inside);
    column->addWidget(timeCard);

    // The action is set once here. refresh() starts from the button's current spec and replaces
    // the label alone, so the reset stays attached when the language changes.
    done_ = new MireloButton({.action = [this] { kiosk_.reset(); }, .arrow = true}, inside, kiosk_.app().clock());
    done_->setObjectName(QStringLiteral("kiosk-qr-done"));
    column->addWidget(done_);
    // The card is kept as a member because its width depends on the skin's shadow and is worked
    // out again in refresh().
    right_ = new MireloCard(inside, QMargins(18, 18, 18, 18), std::nullopt, std::nullopt, parent);
    right_->setObjectName(QStringLiteral("kiosk-qr-code-card"));
    return right_;
}

QWidget *MireloQrScreen::bottomRow(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    row->addWidget(mireloPoweredBy(bottom), 0, Qt::AlignVCenter);
    closing_ = new SkinText([](const QWidget *place) { return mireloCaps(place, 11, 500); }, Qt::AlignRight, bottom);
    closing_->setObjectName(QStringLiteral("kiosk-qr-closing"));
    closing_->setSingleLine(true);
    row->addWidget(closing_, 1, Qt::AlignVCenter);
    return bottom;
}

// Brings the whole screen up to date from its sources. It keeps no record of what it showed
// before, so it can be called at any time after construction and as often as needed. Styles are
// renewed first, then the texts, then the parts that depend on a booking.
void MireloQrScreen::refresh()
{
    // The look is read where the screen is placed, which may be after its texts were made.
    for (SkinText *text : findChildren<SkinText *>())
        text->restyle();
    const KioskSkin skin = KioskSkinContext::skin(this);
    const std::optional<OnlineOrder> order = kiosk_.onlineOrder();
    // No booking gives no counts, which is different from counts of zero: the figure is then made
    // from an empty optional and the number of shots alone.
    const std::optional<UploadCounts> counts =
        order ? std::optional(kiosk_.app().uploads().countsOf(order->id)) : std::nullopt;
    const KioskUploadFigure figure = KioskUploadFigure::of(counts, kiosk_.shots().size());

    wordmark_->refreshTexts();
    lang_->refresh();
    // Copy, change, set back: going through the current spec keeps the icon and size chosen in
    // leftColumn(). The other pills and the done button are updated in the same way.
    MireloPillSpec complete = complete_->spec();
    complete.label = l10n::tr(QStringLiteral("Session complete"));
    complete_->setSpec(std::move(complete));
    ready_->setText(l10n::tr(QStringLiteral("Your photos are ready!")));
    scan_->setText(l10n::tr(QStringLiteral("Scan the QR code beside with your phone to:")));
    const std::pair<const char *, const char *> features[] = {
        {"See & edit your photos", "Look through the whole album and adjust the colours"},
        {"Download the originals", "Keep every original file in full quality"},
        {"Frame & print", "Pick a frame design and order prints right away"},
    };
    // The loop runs over the cards and not over the table, so a further card also needs a row in
    // the table, or the index would run past its end.
    for (qsizetype i = 0; i < featureTitles_.size(); ++i) {
        featureTitles_[i]->setText(l10n::tr(QString::fromUtf8(features[i].first)));
        featureLines_[i]->setText(l10n::tr(QString::fromUtf8(features[i].second)));
    }
    takenLabel_->setText(l10n::tr(QStringLiteral("Photos taken")).toUpper());
    taken_->setText(figure.photosText());
    pageLabel_->setText(l10n::tr(QStringLiteral("On your page")).toUpper());
    uploads_->setText(figure.text());
    // Every counted file is up, also when none was counted; without a booking nothing is counted.
    const bool everyUp = counts && counts->uploaded >= counts->shots;
    uploadsNote_->setText(everyUp ? l10n::tr(QStringLiteral("Every photo is on your page."))
                                  : l10n::tr(QStringLiteral("The rest keep uploading after you leave.")));

    const ui::StudioColors colours = coloursAt(this);
    // On the theme's soft surface.
    main_->setFill(colours.panel);
    // The shadow is drawn within the card widget, so its room is added to the column's width;
    // otherwise a wider shadow would narrow the contents. Each side is rounded up by itself: room
    // of 1.5 and 2.5 gives 360 + 2 + 3 = 365.
    const QMarginsF room = cardDecoration(skin, colours).shadowRoom();
    right_->setFixedWidth(kColumnWidth + int(std::ceil(room.left())) + int(std::ceil(room.right())));
    code_->setVisible(order.has_value());
    // The label is written only when there is a booking. Without one the old text stays in the
    // pill, which is hidden by the line above.
    if (order) {
        MireloPillSpec code = code_->spec();
        code.label = l10n::tr(QStringLiteral("Session code: #{code}"), {{QStringLiteral("code"), order->code}});
        code_->setSpec(std::move(code));
    }
    // Empty both without a booking and when the booking has no address yet. In either case the box
    // is hidden, so no code without a target is offered for scanning.
    const QString address = order ? order->orderUrl : QString();
    qr_->setAddress(address);
    qr_->setVisible(!address.isEmpty());
    phone_->setText(l10n::tr(QStringLiteral("Scan with your phone camera or Zalo")));
    backIn_->setText(l10n::tr(QStringLiteral("Back to the start in")));
    MireloPillSpec countdown = countdown_->spec();
    countdown.label = kioskCountdownText(kiosk_.qrLeft());
    countdown_->setSpec(std::move(countdown));
    // Pill and bar take the same remaining time, so they tell the same story: 45 000 ms left of 60
    // s fills the bar to 0.75.
    bar_->setShare(mireloTimeShare(kiosk_.qrLeft(), kiosk_.qrSeconds()));
    MireloButtonSpec done = done_->spec();
    done.label = l10n::tr(QStringLiteral("Done · back to start"));
    done_->setSpec(std::move(done));
    // The closing words belong to the skin. When it has none the text is hidden and also emptied,
    // so words from an earlier skin do not linger.
    closing_->setVisible(skin.thanks.has_value());
    closing_->setText(skin.thanks ? brandText(this, *skin.thanks).toUpper() : QString());
}

bool MireloQrScreen::event(QEvent *event)
{
    // The base class handles the event first, so the refresh that may follow reads the skin and
    // theme with that handling already done.
    const bool handled = QWidget::event(event);
    // The skin, the theme and the studio name are read from the place in the tree.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

} // namespace lumivare
