/*
 * Builds its widgets once in the constructor, as children of content_, then keeps them up to date
 * in two steps: refresh() writes the current texts and place() positions the pieces by fixed
 * offsets. A change in the controller, the upload report or the language leads to refresh(), which
 * ends with showShots() and place(), since new texts change the sizes. A resize of content_ goes
 * to place() alone, through the event filter. The pieces must exist before either step runs, as
 * neither checks them for null.
 */
#include "kiosk/skins/christmas_qr_screen.h"

#include "cloud/account/upload_report.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_photo.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/christmas_backdrop.h"
#include "kiosk/skins/christmas_modal.h"
#include "kiosk/skins/christmas_screen_parts.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/polaroid.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/photo.h"
#include "ui/widgets/long_press.h"
#include "ui/widgets/qr_view.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <numbers>

namespace lumivare {

namespace {

// Offsets in content_'s coordinates, used by place(). Those named for the left or top count from
// that edge; those named for the right or bottom count inwards from the opposite one.
constexpr int kEdge = 70;
constexpr int kTop = 30;
constexpr int kLangTop = 24;
constexpr int kLangRight = 44;
constexpr int kColumnLeft = 110;
constexpr int kColumnTop = 120;
constexpr int kColumnWidth = 440;
constexpr int kCardWidth = 400;
constexpr int kCardBelow = 40;
constexpr qreal kCardRadius = 26;
constexpr qreal kTilt = -3;
constexpr int kRoom = 14; // around the card, for the tilt and the shadow
constexpr int kBowLeft = 130;
constexpr int kBowAbove = 12;
constexpr QSize kBow{140, 90};
constexpr int kRightLeft = 620;
constexpr int kRightTop = 96;
constexpr int kRightRight = 60;
constexpr int kRightBottom = 40;
constexpr int kShotsRight = 70;
constexpr int kShotsBottom = 40;
constexpr QSize kShotsArea{160, 150};
constexpr qreal kShotWidth = 112;
constexpr int kDecode = 300;
// The thickness counts in three places that must agree: the painted card starts that much lower in
// its widget, the layout margin in qrCard() grows by it, and place() moves the widget up by it.
const SnowCapShape kCardCap{.radius = kCardRadius, .seed = 3, .drip = 16, .thickness = 9};

// Polaroid gets its angle in radians while showShots() lists degrees: -8 becomes about -0.14.
qreal radians(qreal degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The cream card behind the QR code, drawn tilted with its shadow and snow; what lies on it
// stays upright, as a child widget cannot be turned.
class TiltedCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Insets the card by the room on each side, and by the snow's thickness as well at the
        // top. A widget 428 wide gives a card 400 wide, starting at x 14 and y 23.
        const QRectF card = QRectF(rect()).adjusted(kRoom, kRoom + kCardCap.thickness, -kRoom, -kRoom);
        // Moving the origin to the card's centre and back makes the turn pivot there. Without it
        // the card would swing about the widget's top left corner and leave its room. The sides
        // rise or sink by about 200 * sin 3°, some 10 units.
        painter.translate(card.center());
        painter.rotate(kTilt);
        painter.translate(-card.center());
        painter.setPen(Qt::NoPen);
        // The shadow goes first, so that the card covers it except for the rim the shift by 8
        // leaves. Shadow, card and snow share the turned painter and therefore tilt together.
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawRoundedRect(card.translated(0, 8), kCardRadius, kCardRadius);
        painter.setBrush(xmas::cream);
        painter.drawRoundedRect(card, kCardRadius, kCardRadius);
        kCardCap.paintOver(painter, card);
    }
};

// The cream done pill with the countdown pill inside it; a tap anywhere on it starts over.
class DonePill : public QAbstractButton {
public:
    explicit DonePill(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("kiosk-qr-done"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    // The layout that rightColumn() puts on the button decides the size, so the pill grows with
    // its translated text. Without a layout the invalid size states no preference.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? xmas::beige : xmas::cream);
        // A radius of half the height makes both ends half circles, whatever height the texts lead
        // to.
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }
};

SkinText *singleLine(const QString &text, ui::TextStyle style, QWidget *parent)
{
    auto *label = new SkinText(text, std::move(style), Qt::AlignLeft, parent);
    label->setSingleLine(true);
    return label;
}

} // namespace

ChristmasQrScreen::ChristmasQrScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff))
{
    setObjectName(QStringLiteral("kiosk-qr-screen"));
    content_ = new QWidget;
    content_->installEventFilter(this);

    auto *logo = new XmasPressBlock(content_);
    logo->setObjectName(QStringLiteral("kiosk-logo"));
    auto *logoRow = new QHBoxLayout(logo);
    logoRow->setContentsMargins(0, 0, 0, 0);
    studio_ = singleLine({}, Xmas::caps(11, {.color = xmas::withAlpha(xmas::cream, 0.85)}), logo);
    // The text lets the press through to the logo block, which is the widget the long press is
    // attached to.
    studio_->setAttribute(Qt::WA_TransparentForMouseEvents);
    logoRow->addWidget(studio_);
    new ui::LongPress(
        *logo,
        [this] {
            // The callback may be empty, and calling an empty std::function throws.
            if (onStaff_)
                onStaff_();
        },
        kiosk_.app().clock());
    logo_ = logo;

    lang_ = new XmasLanguageSwitch(kiosk_, content_);
    card_ = qrCard(content_);
    auto *bow = new Bow(content_);
    bow->setFixedSize(kBow);
    bow_ = bow;
    right_ = rightColumn(content_);
    shotsArea_ = new QWidget(content_);
    shotsArea_->setFixedSize(kShotsArea);
    shotsArea_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Comes after the pieces, because content_ is given away here and each resize of it from now
    // on can run place(), which uses them.
    auto *backdrop = new ChristmasBackdrop(content_, true, kiosk_.app().clock(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(backdrop);

    connect(&kiosk_, &KioskController::changed, this, &ChristmasQrScreen::refresh);
    connect(&kiosk_.app().uploads(), &UploadReport::changed, this, &ChristmasQrScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ChristmasQrScreen::refresh);
    refresh();
}

ChristmasQrScreen::~ChristmasQrScreen() = default;

QWidget *ChristmasQrScreen::qrCard(QWidget *parent)
{
    auto *card = new TiltedCard(parent);
    card->setObjectName(QStringLiteral("kiosk-qr-card"));
    card->setFixedWidth(kCardWidth + 2 * kRoom);
    auto *column = new QVBoxLayout(card);
    // Repeats the insets of TiltedCard::paintEvent() and adds the inner padding. With 34 on each
    // side the 400 wide card leaves 332 for its content, enough for the QR code's 270.
    column->setContentsMargins(kRoom + 34, kRoom + int(kCardCap.thickness) + 38, kRoom + 34, kRoom + 30);
    column->setSpacing(12);
    qr_ = new ui::QrView(QString(), kQr, xmas::pine, xmas::cream, 0, card);
    qr_->setObjectName(QStringLiteral("kiosk-online-qr"));
    qr_->setFixedSize(kQr, kQr);
    column->addWidget(qr_, 0, Qt::AlignHCenter);
    scan_ = new SkinText({}, Xmas::serif(24, {.color = xmas::red, .weight = 700}), Qt::AlignHCenter, card);
    column->addWidget(scan_);
    code_ = new QLabel(card);
    code_->setObjectName(QStringLiteral("kiosk-online-code"));
    code_->setTextFormat(Qt::RichText);
    code_->setAlignment(Qt::AlignHCenter);
    ui::applyTextStyle(*code_, Xmas::caps(12, {.color = xmas::greyGreen}));
    column->addWidget(code_);
    phone_ = new SkinText({}, Xmas::caps(10, {.color = xmas::greyGreen}), Qt::AlignHCenter, card);
    column->addWidget(phone_);
    return card;
}

QWidget *ChristmasQrScreen::rightColumn(QWidget *parent)
{
    auto *right = new QWidget(parent);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The look's own lettering, the same in every language.
    auto *merry =
        new SkinText(QStringLiteral("Merry Christmas!"), Xmas::script(64, {.color = xmas::gold}), Qt::AlignLeft, right);
    column->addWidget(merry);
    ready_ = new SkinText({}, Xmas::serif(52, {.color = xmas::cream, .height = 1.05}), Qt::AlignLeft, right);
    column->addWidget(ready_);
    column->addSpacing(22);
    for (int n = 1; n <= 3; ++n) {
        auto *row = new QHBoxLayout;
        row->setSpacing(14);
        auto *number = new SkinText(QString::number(n), Xmas::serif(16, {.color = xmas::pine}), Qt::AlignCenter);
        number->setSingleLine(true);
        // Aligned to the top, so that the number stays beside the title when the step's text wraps
        // onto more lines.
        row->addWidget(new Bauble(34, xmas::gold, number, right), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        stepTitles_.append(
            new SkinText({}, Xmas::sans(18, {.color = xmas::cream, .weight = 700}), Qt::AlignLeft, right));
        stepLines_.append(
            new SkinText({}, Xmas::sans(14, {.color = xmas::withAlpha(xmas::cream, 0.75)}), Qt::AlignLeft, right));
        texts->addWidget(stepTitles_.last());
        texts->addWidget(stepLines_.last());
        row->addLayout(texts, 1);
        column->addLayout(row);
        column->addSpacing(14);
    }
    // Takes up the spare height: the steps stay at the top while the figures and the done pill sit
    // at the bottom.
    column->addStretch(1);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(40);
    // Takes the pointers by reference, because it creates the labels and stores them in the
    // members passed in.
    const auto figure = [&](SkinText *&label, SkinText *&value) {
        auto *pair = new QVBoxLayout;
        pair->setSpacing(2);
        label = singleLine({}, Xmas::caps(10, {.color = xmas::withAlpha(xmas::cream, 0.7)}), right);
        value = singleLine({}, Xmas::serif(34, {.color = xmas::cream}), right);
        pair->addWidget(label);
        pair->addWidget(value);
        figures->addLayout(pair);
    };
    figure(takenLabel_, taken_);
    figure(pageLabel_, uploads_);
    uploads_->setObjectName(QStringLiteral("kiosk-qr-uploads"));
    taken_->setObjectName(QStringLiteral("kiosk-qr-taken"));
    figures->addStretch(1);
    column->addLayout(figures);
    column->addSpacing(26);

    auto *done = new DonePill(right);
    auto *doneRow = new QHBoxLayout(done);
    doneRow->setContentsMargins(26, 8, 8, 8);
    doneRow->setSpacing(16);
    doneText_ = singleLine({}, Xmas::caps(13, {.color = xmas::pine}), done);
    doneRow->addWidget(doneText_, 0, Qt::AlignVCenter);
    auto *clock = new XmasBox(xmas::pine, {}, 0, 20, done);
    auto *clockRow = new QHBoxLayout(clock);
    clockRow->setContentsMargins(16, 8, 16, 8);
    countdown_ = singleLine({}, Xmas::serif(15, {.color = xmas::cream}), clock);
    countdown_->setObjectName(QStringLiteral("kiosk-qr-countdown"));
    clockRow->addWidget(countdown_);
    doneRow->addWidget(clock, 0, Qt::AlignVCenter);
    // Runs once the pill's contents are in place. The search is recursive, so it also reaches the
    // countdown inside the clock box; a child left out would catch taps itself instead of leaving
    // them to the button.
    for (QWidget *child : done->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(done, &QAbstractButton::clicked, this, [this] { kiosk_.reset(); });
    column->addWidget(done, 0, Qt::AlignLeft);
    return right;
}

// Safe to repeat at any time after construction: apart from the shot cards it only sets texts and
// visibility on existing widgets. Texts are translated anew on each run, which is how a language
// change reaches them.
void ChristmasQrScreen::refresh()
{
    const std::optional<OnlineOrder> order = kiosk_.onlineOrder();
    studio_->setText(xmasStudioLine(this));
    lang_->refresh();

    const QString address = order ? order->orderUrl : QString();
    qr_->setText(address);
    // Hidden both without an order and with an order whose address is empty. The session code
    // below depends on the order alone, so it can show while the QR code does not.
    qr_->setVisible(!address.isEmpty());
    scan_->setText(l10n::tr(QStringLiteral("Scan to get your photos")));
    code_->setVisible(order.has_value());
    if (order) {
        // The label is upper-cased before it is escaped, as the other way round would turn an
        // entity such as &amp; into &AMP;. Passing the three values in one arg() call keeps a
        // percent sign in one of them from being taken for a placeholder.
        code_->setText(QStringLiteral("%1<span style=\"color:%2\">#%3</span>")
                           .arg((l10n::tr(QStringLiteral("Session code")) + u' ').toUpper().toHtmlEscaped(),
                                xmas::pine.name(), order->code.toHtmlEscaped()));
    }
    phone_->setText(l10n::tr(QStringLiteral("Phone camera or Zalo")).toUpper());

    ready_->setText(l10n::tr(QStringLiteral("Your photos are ready")));
    // The order matches stepTitles_ and stepLines_ as rightColumn() filled them. A further step
    // needs an entry here and a higher bound in both loops.
    const std::pair<const char *, const char *> steps[] = {
        {"See & edit your photos", "Look through the album and adjust the colours on your phone"},
        {"Download the originals", "Every original file, in full quality"},
        {"Frame & print", "Pick a frame and order prints at the counter"},
    };
    for (int i = 0; i < 3; ++i) {
        stepTitles_[i]->setText(l10n::tr(QString::fromUtf8(steps[i].first)));
        stepLines_[i]->setText(l10n::tr(QString::fromUtf8(steps[i].second)));
    }

    // Without an order there is no id to ask the upload report about, so the figure is made from
    // empty counts and the number of shots.
    const std::optional<UploadCounts> counts =
        order ? std::optional(kiosk_.app().uploads().countsOf(order->id)) : std::nullopt;
    const KioskUploadFigure figure = KioskUploadFigure::of(counts, kiosk_.shots().size());
    takenLabel_->setText(l10n::tr(QStringLiteral("Taken")).toUpper());
    taken_->setText(figure.photosText());
    pageLabel_->setText(l10n::tr(QStringLiteral("On your page")).toUpper());
    uploads_->setText(figure.text());
    doneText_->setText(l10n::tr(QStringLiteral("Done, back to the start")).toUpper());
    countdown_->setText(kioskCountdownText(kiosk_.qrLeft()));
    showShots();
    place();
}

// Rebuilds the cards only when the paths to show differ from those shown last. refresh() runs on
// each controller notification, and without this check the photos would be created again each
// time.
void ChristmasQrScreen::showShots()
{
    const QList<PhotoPtr> &shots = kiosk_.shots();
    QList<PhotoPtr> newest;
    // The index is signed, so that one shot gives max(0, -1) = 0 instead of a huge number. With
    // five shots it takes indexes 3 and 4. A null entry is skipped and not replaced by an older
    // shot.
    for (qsizetype i = std::max<qsizetype>(0, shots.size() - 2); i < shots.size(); ++i)
        if (shots[i])
            newest.append(shots[i]);
    QStringList paths;
    for (const PhotoPtr &shot : newest)
        paths.append(shot->path);
    if (paths == shownShots_)
        return;
    shownShots_ = paths;
    // Deleted at once, before the new cards are made. When the shots have gone, the list of paths
    // is empty and this clears the corner without adding anything.
    qDeleteAll(shotsArea_->findChildren<Polaroid *>(Qt::FindDirectChildrenOnly));
    // The older card lies at the corner; the newest one on top of it, right and higher.
    const qreal angles[] = {-8, 5};
    const QPoint offsets[] = {{0, 0}, {34, -6}};
    // Goes from older to newer, because a sibling created later is drawn on top. A single shot
    // takes the first place, tilted to the left.
    for (qsizetype i = 0; i < newest.size(); ++i) {
        auto *photo = new KioskPhoto(*newest[i], KioskFit::cover, kDecode);
        auto *card = new Polaroid(photo, {.width = kShotWidth, .angle = radians(angles[i])}, shotsArea_);
        card->setObjectName(QStringLiteral("kiosk-qr-shot-%1").arg(i));
        card->adjustSize();
        // Measured from the area's bottom, so this needs the height that adjustSize() has just
        // set. For the newer card the -6 and the +6 cancel out, and it ends on the bottom edge.
        card->move(offsets[i] + QPoint(0, kShotsArea.height() - card->height() + 6));
        // A child added to a parent that is already visible stays hidden until it is shown.
        card->show();
    }
}

// The base class handles the event first. The refresh in the constructor may have run before the
// screen reached its final parent, so the studio line has to be read again after a move.
bool ChristmasQrScreen::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The studio name is read from the place in the tree.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

bool ChristmasQrScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        place();
    // The event is passed on, so content_ still handles its own resize. place() never resizes
    // content_ and so cannot set off this filter again.
    return QWidget::eventFilter(watched, event);
}

void ChristmasQrScreen::place()
{
    const int w = content_->width();
    const int h = content_->height();
    if (w <= 0 || h <= 0)
        return;
    logo_->adjustSize();
    logo_->move(kEdge, kTop);
    // Sized before it is moved, since its left edge follows from its width, which can change with
    // the language.
    lang_->adjustSize();
    lang_->move(w - kLangRight - lang_->width(), kLangTop);

    // Centres the card in its column: 110 + (440 - 428) / 2 = 116, which puts the painted card's
    // left edge at 130.
    const int cardLeft = kColumnLeft + (kColumnWidth - card_->width()) / 2;
    // heightForWidth() is not positive when nothing in the layout depends on the width; the size
    // hint then gives the height.
    const int cardHeight =
        card_->heightForWidth(card_->width()) > 0 ? card_->heightForWidth(card_->width()) : card_->sizeHint().height();
    // Subtracting the room and the snow puts the widget at y 137 and the painted card's top at
    // 160, which is kColumnTop + kCardBelow.
    card_->setGeometry(cardLeft, kColumnTop + kCardBelow - kRoom - int(kCardCap.thickness), card_->width(), cardHeight);
    bow_->move(kColumnLeft + kBowLeft, kColumnTop - kBowAbove);
    bow_->raise();

    // Shots in the corner below the column's end, over it when the window is short.
    right_->setGeometry(kRightLeft, kRightTop, std::max(0, w - kRightLeft - kRightRight),
                        std::max(0, h - kRightTop - kRightBottom));
    // In a content of 1280 by 800 the area lies at 1050, 610, while the right column spans x 620
    // to 1220. Raising it keeps the shots above that column, and as it takes no mouse events, taps
    // there still reach the done pill.
    shotsArea_->move(w - kShotsRight - kShotsArea.width(), h - kShotsBottom - kShotsArea.height());
    shotsArea_->raise();
}

} // namespace lumivare
