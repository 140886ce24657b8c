/*
 * Shows a found booking and lets the customer start or continue the session, or go back.
 * KioskLayout calls build() for the landscape or portrait arrangement; its helpers store the
 * widgets in the shared Parts, after which restyle() and refresh() fill them in. From then on the
 * controller's and the language's change signals lead to refresh(), and theme or parent changes go
 * through event() to both. The buttons call into the controller, whose state returns to the screen
 * through refresh().
 */
#include "kiosk/screens/kiosk_order_screen.h"

#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_header.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_logo.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/screens/kiosk_clamped_text.h"
#include "kiosk/screens/kiosk_screens_log.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/format_vnd.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <QCoro/QCoroTask>

namespace lumivare {

namespace {

constexpr char32_t kOrderGlyph = 0xEF6E;
constexpr char32_t kPackageGlyph = 0xE41D;
constexpr char32_t kCameraGlyph = 0xE412;
constexpr char32_t kTimeGlyph = 0xE425;
constexpr char32_t kPicksGlyph = 0xE413;
constexpr char32_t kPrintsGlyph = 0xE8AD;
constexpr char32_t kPeopleGlyph = 0xEA21;
constexpr char32_t kPaidGlyph = 0xEF63;
constexpr char32_t kPhoneGlyph = 0xE32C;

constexpr int kFactGlyph = 30;
constexpr int kFactLabelWidth = 170;
constexpr qreal kFactValueSize = 22;
constexpr int kFactGap = 16;
constexpr int kFactsApart = 18;
constexpr int kCardPadding = 32;
constexpr qreal kCardBorder = 2;
constexpr int kHintGlyph = 34;
constexpr int kHintGap = 16;
constexpr int kHintPadding = 20;
constexpr qreal kHintBorder = 1.5;
constexpr qreal kHintRadius = 12;
constexpr qreal kErrorSize = 17;
constexpr int kActionsApart = 24;
constexpr int kIntroBelow = 20;
constexpr int kHintBelow = 24;
constexpr int kApart = 56;
constexpr int kPaddingSide = 56;
constexpr int kPaddingEnds = 48;
constexpr int kRightWidth = 520;
constexpr int kPortraitBeforeCard = 48;
constexpr int kPortraitColumnWidth = 760;

// Plain text shows markup in a value, such as a package name holding "<b>", as it was typed
// instead of interpreting it.
QLabel *wrappedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The phone shutter hint: a soft box in the success colour.
class RemoteHint : public QWidget {
public:
    // Only the structure is set up here. The text comes from refresh() and the font and icon from
    // restyle(), so both must run before the hint is complete.
    explicit RemoteHint(QWidget *parent) : QWidget(parent), icon_(new QLabel(this)), text_(wrappedLabel(this))
    {
        setObjectName(QStringLiteral("kiosk-remote-hint"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kHintPadding, kHintPadding, kHintPadding, kHintPadding);
        row->setSpacing(kHintGap);
        icon_->setFixedSize(kHintGlyph, kHintGlyph);
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        row->addWidget(text_, 1);
    }

    void refresh()
    {
        text_->setText(l10n::tr(QStringLiteral("Scan the QR on your receipt with your phone to take photos from a "
                                               "distance: stand in the frame and tap the shutter on your phone.")));
    }

    // The icon's colour is drawn into its pixmap, so a theme change needs a new pixmap. The box
    // reads its colours while painting and needs only update().
    void restyle()
    {
        ui::applyTextStyle(*text_, KioskType::bodyStrong(this));
        icon_->setPixmap(
            ui::Glyph::pixmap(kPhoneGlyph, kHintGlyph, ui::StudioTheme::colors(this).ok, devicePixelRatioF()));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor fill = ui::StudioTheme::colors(this).ok;
        QColor border = fill;
        fill.setAlphaF(0.10f);
        border.setAlphaF(0.60f);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its outline, so half its width would fall outside the widget and be
        // cut off. Moving the box in by 0.75 on each side keeps the whole 1.5-wide border visible.
        const QRectF box =
            QRectF(rect()).adjusted(kHintBorder / 2, kHintBorder / 2, -kHintBorder / 2, -kHintBorder / 2);
        painter.setPen(QPen(border, kHintBorder));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, kHintRadius, kHintRadius);
    }

private:
    QLabel *icon_;
    QLabel *text_;
};

// The booking card's box: the panel colour, a 2-wide border in the line colour.
class BookingCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Colours and radius are read at each paint rather than stored, so a repaint is enough to
        // pick up a new theme or skin.
        const ui::StudioColors &c = ui::StudioTheme::colors(this);
        const qreal radius = KioskSkinContext::skin(this).radius;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(c.line, kCardBorder));
        painter.setBrush(c.panel);
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(kCardBorder / 2, kCardBorder / 2, -kCardBorder / 2, -kCardBorder / 2), radius,
            radius);
    }
};

} // namespace

// The fixed icon and label widths line the values up from row to row: each starts at 30 + 16 + 170
// + 16 = 232. In the landscape card, 520 wide with a padding of 32 on both sides, that leaves 456
// - 232 = 224 for the value, which wraps beyond it.
KioskFact::KioskFact(char32_t glyph, QWidget *parent)
    : QWidget(parent), glyph_(glyph), icon_(new QLabel(this)), label_(new QLabel(this)), value_(wrappedLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFactGap);
    icon_->setFixedSize(kFactGlyph, kFactGlyph);
    label_->setFixedWidth(kFactLabelWidth);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addWidget(value_, 1, Qt::AlignVCenter);
}

void KioskFact::setFact(const QString &label, const QString &value)
{
    label_->setText(label);
    value_->setText(value);
}

QString KioskFact::label() const
{
    return label_->text();
}

QString KioskFact::value() const
{
    return value_->text();
}

void KioskFact::restyle()
{
    ui::applyTextStyle(*label_, KioskType::small(this));
    // A copy of the shared style is changed, so the larger size applies to this value alone.
    ui::TextStyle strong = KioskType::bodyStrong(this);
    strong.size = kFactValueSize;
    ui::applyTextStyle(*value_, strong);
    icon_->setPixmap(
        ui::Glyph::pixmap(glyph_, kFactGlyph, ui::StudioTheme::colors(this).textMuted, devicePixelRatioF()));
}

// The widgets of the arrangement built last. They belong to their Qt parents, not to this struct,
// and a QPointer turns null when its widget is destroyed, so a pointer left from a removed
// arrangement does not dangle. refresh() and restyle() test only the name before they use the
// others, so the pointers have to be filled as one set.
struct OnlineOrderScreen::Parts {
    QPointer<QLabel> hello;
    QPointer<KioskClampedText> name;
    QPointer<QLabel> intro;
    QPointer<QWidget> hint;
    QPointer<QLabel> bookingTitle;
    QPointer<KioskFact> code, package, camera, time, picks, prints, people, paid;
    QPointer<QLabel> error;
    QPointer<KioskPrimaryButton> start;
    QPointer<KioskSecondaryButton> back;
    QPointer<QLabel> foot;
};

// The Parts exist before the layout is made, because the build callbacks write into them. The
// callbacks capture this, which holds as long as the layout is a child of the screen and goes with
// it.
OnlineOrderScreen::OnlineOrderScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff)), parts_(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("kiosk-order-screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    layout_ = new KioskLayout([this](QWidget *place) { return build(place, false); },
                              [this](QWidget *place) { return build(place, true); }, this);
    column->addWidget(layout_);
    connect(&kiosk_, &KioskController::changed, this, &OnlineOrderScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &OnlineOrderScreen::refresh);
    // Sets the layout's visibility from the start: without a booking it is hidden before any
    // change signal arrives.
    refresh();
}

OnlineOrderScreen::~OnlineOrderScreen() = default;

// Both branches must call greeting(), booking(), actions() and footLine(), since restyle() and
// refresh() at the end use the widgets these store. A new widget added to Parts has to be made in
// both arrangements, or in one of these helpers.
QWidget *OnlineOrderScreen::build(QWidget *place, bool portrait)
{
    auto *content = new QWidget(place);
    auto *logo = new KioskLogo(onStaff_, KioskLogo::kSize, content, kiosk_.app().clock());
    if (portrait) {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(kPaddingSide, kPaddingSide, kPaddingSide, kPaddingSide);
        column->setSpacing(0);
        column->addWidget(logo, 0, Qt::AlignLeft);
        // This stretch and the one before the foot line share the spare height, which centres the
        // greeting, card and buttons between the logo and the foot.
        column->addStretch(1);
        column->addWidget(greeting(content));
        column->addSpacing(kPortraitBeforeCard);
        auto *middle = new QWidget(content);
        middle->setFixedWidth(kPortraitColumnWidth);
        auto *stack = new QVBoxLayout(middle);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(kActionsApart);
        stack->addWidget(booking(middle));
        stack->addWidget(actions(middle));
        column->addWidget(middle, 0, Qt::AlignHCenter);
        column->addStretch(1);
        column->addWidget(footLine(content));
    } else {
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(kPaddingSide, kPaddingEnds, kPaddingSide, kPaddingEnds);
        row->setSpacing(kApart);
        auto *left = new QVBoxLayout;
        left->setSpacing(0);
        left->addWidget(logo, 0, Qt::AlignLeft);
        left->addStretch(1);
        left->addWidget(greeting(content));
        left->addStretch(1);
        left->addWidget(footLine(content));
        // The left side takes all width the fixed right column leaves. On a screen 1920 wide that
        // is 1920 - 2 * 56 - 56 - 520 = 1232.
        row->addLayout(left, 1);
        auto *right = new QWidget(content);
        right->setFixedWidth(kRightWidth);
        auto *stack = new QVBoxLayout(right);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(kActionsApart);
        stack->addStretch(1);
        stack->addWidget(booking(right));
        stack->addWidget(actions(right));
        stack->addStretch(1);
        row->addWidget(right);
    }
    restyle();
    refresh();
    return content;
}

// The name made here doubles as the sign that an arrangement exists: while it is null, refresh()
// and restyle() leave the other parts alone.
QWidget *OnlineOrderScreen::greeting(QWidget *place)
{
    auto *block = new QWidget(place);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    parts_->hello = new QLabel(block);
    parts_->name = new KioskClampedText(2, block);
    parts_->name->setObjectName(QStringLiteral("kiosk-order-name"));
    parts_->intro = wrappedLabel(block);
    parts_->hint = new RemoteHint(block);
    column->addWidget(parts_->hello);
    column->addWidget(parts_->name);
    column->addSpacing(kIntroBelow);
    column->addWidget(parts_->intro);
    column->addSpacing(kHintBelow);
    column->addWidget(parts_->hint);
    return block;
}

QWidget *OnlineOrderScreen::booking(QWidget *place)
{
    auto *card = new BookingCard(place);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(kFactsApart);
    parts_->bookingTitle = new QLabel(card);
    column->addWidget(parts_->bookingTitle);
    // The optional key names the value label and not the row, so a lookup by object name finds the
    // text itself. Rows appear in the card in the order of the calls below.
    const auto fact = [&](char32_t glyph, const QString &key = QString()) {
        auto *row = new KioskFact(glyph, card);
        if (!key.isEmpty())
            row->valueLabel()->setObjectName(key);
        column->addWidget(row);
        return row;
    };
    parts_->code = fact(kOrderGlyph, QStringLiteral("kiosk-order-code"));
    parts_->package = fact(kPackageGlyph);
    parts_->camera = fact(kCameraGlyph, QStringLiteral("kiosk-order-camera"));
    parts_->time = fact(kTimeGlyph);
    parts_->picks = fact(kPicksGlyph);
    parts_->prints = fact(kPrintsGlyph);
    parts_->people = fact(kPeopleGlyph);
    parts_->paid = fact(kPaidGlyph);
    return card;
}

// The error stands above the buttons. refresh() hides it when there is nothing to report, and a
// hidden widget takes no room in the layout, so the buttons then move up.
QWidget *OnlineOrderScreen::actions(QWidget *place)
{
    auto *block = new QWidget(place);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kActionsApart);
    parts_->error = wrappedLabel(block);
    parts_->error->setObjectName(QStringLiteral("kiosk-order-error"));
    parts_->error->setAlignment(Qt::AlignHCenter);
    // The button has no label or handler yet; refresh() passes those in a new spec. That spec
    // repeats the icon and height given here, because a field left out of it falls back to its
    // default.
    parts_->start = new KioskPrimaryButton({.icon = kCameraGlyph, .height = 80}, block);
    parts_->start->setObjectName(QStringLiteral("kiosk-order-start"));
    parts_->back = new KioskSecondaryButton({.height = 64}, block);
    parts_->back->setObjectName(QStringLiteral("kiosk-order-back"));
    column->addWidget(parts_->error);
    column->addWidget(parts_->start);
    column->addWidget(parts_->back);
    return block;
}

QLabel *OnlineOrderScreen::footLine(QWidget *place)
{
    parts_->foot = wrappedLabel(place);
    return parts_->foot;
}

// Starts the session without waiting for it. The controller is passed as a parameter and not
// captured: a coroutine keeps its parameters in its own frame, while captures would live in the
// temporary lambda object, which is gone by the time the coroutine resumes. Nobody awaits the
// returned task, so exceptions must be caught inside.
void OnlineOrderScreen::start()
{
    [](QPointer<KioskController> kiosk) -> QCoro::Task<> {
        try {
            co_await kiosk->startOnlineSession();
        } catch (const std::exception &error) {
            // This goes to the log only; the text the customer sees comes from the controller's
            // startError(), read in refresh().
            qCWarning(lcKioskScreens).noquote() << "the session did not start:" << error.what();
        }
    }(&kiosk_);
}

// Rebuilds everything the customer reads from the controller's current state, so it can run at any
// time and any number of times. It stops early in three cases: no booking, no theme, and no
// arrangement yet. build() and event() call it again, which fills in what an early stop left out.
void OnlineOrderScreen::refresh()
{
    const std::optional<OnlineOrderPreview> preview = kiosk_.orderPreview();
    layout_->setVisible(preview.has_value());
    if (!preview || !ui::StudioTheme::find(this))
        return;
    Parts &p = *parts_;
    if (!p.name)
        return; // the arrangement is built once the screen is shown

    // A name of spaces only counts as missing and gives "Welcome!", while "  An " becomes "An!".
    const QString name = preview->customerName.trimmed();
    p.hello->setText(l10n::tr(QStringLiteral("Hello")));
    p.name->setText(name.isEmpty() ? l10n::tr(QStringLiteral("Welcome!")) : name + u'!');
    p.intro->setText(preview->resuming()
                         ? l10n::tr(QStringLiteral("Your session is still running. Continue where you left off."))
                         : l10n::tr(QStringLiteral(
                               "Check your booking on the right. The clock starts when you tap Start shooting.")));
    // Parts holds the hint as a plain QWidget. The cast is valid because greeting() stores nothing
    // but a RemoteHint there.
    static_cast<RemoteHint *>(p.hint.data())->refresh();
    p.bookingTitle->setText(l10n::tr(QStringLiteral("YOUR BOOKING")));
    const auto photos = [](qint64 n) { return l10n::tr(QStringLiteral("{n} photos"), {{QStringLiteral("n"), n}}); };
    // Stays empty unless a running session is resumed and its end is known. With the end 90
    // seconds ahead it holds 90000 ms, and once the end has passed it is negative.
    std::optional<Milliseconds> left;
    if (preview->resuming() && preview->endsAt)
        left = Milliseconds(kiosk_.app().clock().now().msecsTo(*preview->endsAt));
    // Time left is shown down to and including zero. A new booking, an unknown end or a negative
    // rest all fall back to the booked number of minutes.
    const QString time =
        left && left->count() >= 0
            ? l10n::tr(QStringLiteral("{time} left"), {{QStringLiteral("time"), KioskHeader::clock(*left)}})
            : l10n::tr(QStringLiteral("{n} minutes"), {{QStringLiteral("n"), preview->minutes}});
    // One entry per row of the card. The last field hides facts the booking does not carry: an
    // empty package or camera name, no photos to pick, or a total of zero. The order code, time,
    // prints and people are shown whatever their value.
    const struct {
        KioskFact *row;
        QString label;
        QString value;
        bool shown;
    } facts[] = {
        {p.code, l10n::tr(QStringLiteral("Order")), preview->code, true},
        {p.package, l10n::tr(QStringLiteral("Package")), preview->packageName, !preview->packageName.isEmpty()},
        {p.camera, l10n::tr(QStringLiteral("Camera")), preview->camera, !preview->camera.isEmpty()},
        {p.time, l10n::tr(QStringLiteral("Shooting time")), time, true},
        {p.picks, l10n::tr(QStringLiteral("Photos to pick")), photos(preview->picks), preview->picks > 0},
        {p.prints, l10n::tr(QStringLiteral("Prints")), photos(preview->prints), true},
        {p.people, l10n::tr(QStringLiteral("People")), QString::number(preview->people), true},
        {p.paid, l10n::tr(QStringLiteral("Paid")), formatVnd(preview->total), preview->total > 0},
    };
    for (const auto &fact : facts) {
        // Hidden rows are updated too, so a row that appears again does not carry the text of an
        // earlier booking.
        fact.row->setFact(fact.label, fact.value);
        fact.row->setVisible(fact.shown);
    }

    const std::optional<QString> error = kiosk_.startError();
    // No error and an empty error are treated alike: the label is cleared and hidden.
    p.error->setText(error.value_or(QString()));
    p.error->setVisible(error && !error->isEmpty());

    // While the controller is busy both buttons get an empty handler, so the session cannot be
    // started twice or the booking dropped halfway. The tests below expect a button without a
    // handler to be disabled: when busy turns true with the button still enabled, isEnabled() ==
    // busy holds and a new spec is set; on the next call the button is disabled, the two differ,
    // and nothing is done.
    const bool busy = kiosk_.busy();
    QString startLabel = l10n::tr(QStringLiteral("Start shooting"));
    if (busy)
        startLabel = l10n::tr(QStringLiteral("Starting…"));
    else if (preview->resuming())
        startLabel = l10n::tr(QStringLiteral("Continue shooting"));
    // Set again only when they change: a new spec lays the button out anew, and the controller
    // notifies four times a second.
    if (p.start->text() != startLabel || p.start->isEnabled() == busy)
        p.start->setSpec({.label = startLabel,
                          .onPressed = busy ? std::function<void()>() : [this] { start(); },
                          .icon = kCameraGlyph,
                          .height = 80});
    const QString backLabel = l10n::tr(QStringLiteral("Not me, go back"));
    // This label is the same whether busy or not, so only the comparison with isEnabled() notices
    // that busy has changed.
    if (p.back->text() != backLabel || p.back->isEnabled() == busy)
        p.back->setSpec({.label = backLabel,
                         .onPressed = busy ? std::function<void()>() : [this] { kiosk_.cancelPreview(); },
                         .height = 64});

    p.foot->setText(l10n::tr(QStringLiteral("Not you? Go back and check the PIN on your slip.")));
}

// Applies fonts, colours and icon pixmaps, none of which refresh() touches. It needs both a theme
// and a built arrangement, and is therefore called at the end of build() and again from event().
void OnlineOrderScreen::restyle()
{
    Parts &p = *parts_;
    if (!p.name || !ui::StudioTheme::find(this))
        return;
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    // KioskType returns the style for the current theme; the copy is muted here so that the name
    // below stands out against the greeting.
    ui::TextStyle hello = KioskType::title(this);
    hello.color = c.textMuted;
    ui::applyTextStyle(*p.hello, hello);
    p.name->setTextStyle(KioskType::display(this));
    ui::applyTextStyle(*p.intro, KioskType::body(this));
    static_cast<RemoteHint *>(p.hint.data())->restyle();
    ui::applyTextStyle(*p.bookingTitle, KioskType::label(this));
    // The list must name each KioskFact in Parts. A row left out would keep no icon, since
    // KioskFact sets its pixmap only in restyle().
    for (KioskFact *row : {p.code, p.package, p.camera, p.time, p.picks, p.prints, p.people, p.paid})
        row->restyle();
    ui::TextStyle warning = KioskType::body(this);
    warning.size = kErrorSize;
    warning.color = c.warn;
    ui::applyTextStyle(*p.error, warning);
    ui::applyTextStyle(*p.foot, KioskType::small(this));
}

// The base class handles the event first, so the widget's own state is up to date when the theme
// is read. A new parent can bring another theme, or the first one, in which case the earlier calls
// returned early and the texts still have to be set by refresh().
bool OnlineOrderScreen::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange) {
        restyle();
        refresh();
    }
    return handled;
}

} // namespace lumivare
