/*
 * Shows the QR code that leads a customer to an online order, with the order's code, its upload
 * counts and the seconds until the kiosk returns to the start. KioskLayout calls build() for the
 * landscape or portrait arrangement, which stores its widgets in the shared Parts and then styles
 * and fills them. Changes of the controller, the upload report and the language all lead to
 * refresh(), which reads everything anew. Theme and parent changes pass through event(), which
 * runs restyle() and then refresh().
 */
#include "kiosk/screens/kiosk_qr_screen.h"

#include "cloud/account/upload_report.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_logo.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/screens/kiosk_upload_line.h"
#include "kiosk/session/kiosk_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/qr_view.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace lumivare {

namespace {

constexpr qreal kTitleSize = 44;
constexpr qreal kOrderSize = 24;
constexpr int kQrMargin = 24;
constexpr qreal kQrBorder = 2;
constexpr int kQrQuietModules = 1;
constexpr int kQrApart = 18;
constexpr int kApart = 26;
constexpr int kRowApart = 56;
constexpr int kPaddingSide = 56;
constexpr int kPaddingEnds = 48;
constexpr int kRightWidth = 480;

// The QR code's white square with its border in the text colour.
class QrFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The square is white under each theme and matches the white background given to the QR
        // view, so code and margin form one light area that a phone camera can tell from the dark
        // modules.
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(ui::StudioTheme::colors(this).text, kQrBorder));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(kQrBorder / 2, kQrBorder / 2, -kQrBorder / 2, -kQrBorder / 2));
    }
};

// Plain text is the default. A caller that asks for rich text has to escape whatever it inserts,
// as refresh() does for the order line.
QLabel *textLabel(QWidget *parent, Qt::TextFormat format = Qt::PlainText)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(format);
    return label;
}

} // namespace

// Filled by build() and qr(), and owned by the Qt parents of the widgets. refresh() and restyle()
// look only at the title to learn whether an arrangement exists, so the remaining pointers must be
// set before either is called.
struct OnlineQrScreen::Parts {
    bool portrait = false;
    QPointer<QLabel> title;
    QPointer<QLabel> order;
    QPointer<KioskUploadLine> uploads;
    QPointer<QLabel> countdown;
    QPointer<QWidget> qrFrame;
    QPointer<ui::QrView> qrView;
    QPointer<QLabel> hint;
};

// There is no refresh() here, since the texts have no widgets until an arrangement is built;
// build() ends with that call. Signals that arrive earlier reach refresh(), which finds no title
// and returns.
OnlineQrScreen::OnlineQrScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff)), parts_(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("kiosk-qr-screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    layout_ = new KioskLayout([this](QWidget *place) { return build(place, false); },
                              [this](QWidget *place) { return build(place, true); }, this);
    column->addWidget(layout_);
    connect(&kiosk_, &KioskController::changed, this, &OnlineQrScreen::refresh);
    connect(&kiosk_.app().uploads(), &UploadReport::changed, this, &OnlineQrScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &OnlineQrScreen::refresh);
}

OnlineQrScreen::~OnlineQrScreen() = default;

QWidget *OnlineQrScreen::build(QWidget *place, bool portrait)
{
    Parts &p = *parts_;
    p.portrait = portrait;
    auto *content = new QWidget(place);
    auto *logo = new KioskLogo(onStaff_, KioskLogo::kSize, content, kiosk_.app().clock());
    p.title = textLabel(content);
    // Rich text lets refresh() set the order's code in bold and in another colour than the word
    // before it.
    p.order = textLabel(content, Qt::RichText);
    p.order->setObjectName(QStringLiteral("kiosk-online-code"));
    p.uploads = new KioskUploadLine(content);
    p.uploads->setCentred(portrait);
    p.countdown = textLabel(content);
    p.countdown->setObjectName(QStringLiteral("kiosk-qr-countdown"));
    // Portrait stacks everything on one centre line, while landscape sets the texts flush left
    // beside the code. The upload line gets the same choice through setCentred().
    const Qt::Alignment texts = portrait ? Qt::AlignHCenter : Qt::AlignLeft;
    for (QLabel *label : {p.title.data(), p.order.data(), p.countdown.data()})
        label->setAlignment(texts);

    if (portrait) {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(kPaddingSide, kPaddingSide, kPaddingSide, kPaddingSide);
        column->setSpacing(kApart);
        column->addWidget(logo, 0, Qt::AlignLeft);
        column->addStretch(1);
        column->addWidget(p.title);
        // Each branch must call qr() exactly once, because it creates the frame, the view and the
        // hint that refresh() uses without a test.
        column->addWidget(qr(content, kPortraitQr), 0, Qt::AlignHCenter);
        column->addWidget(p.order);
        // As wide as the code above it, so that the bar ends where the code does; in a row of its
        // own, whose height follows the line's wrapped texts at that width.
        p.uploads->setFixedWidth(kPortraitQr + 2 * (kQrMargin + int(kQrBorder)));
        auto *uploadsRow = new QHBoxLayout;
        uploadsRow->addStretch(1);
        uploadsRow->addWidget(p.uploads);
        uploadsRow->addStretch(1);
        column->addLayout(uploadsRow);
        column->addWidget(p.countdown);
        column->addStretch(1);
    } else {
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(kPaddingSide, kPaddingEnds, kPaddingSide, kPaddingEnds);
        row->setSpacing(kRowApart);
        auto *left = new QVBoxLayout;
        left->setSpacing(kApart);
        left->addStretch(1);
        left->addWidget(logo, 0, Qt::AlignLeft);
        left->addWidget(p.title);
        left->addWidget(p.order);
        left->addWidget(p.uploads);
        left->addWidget(p.countdown);
        left->addStretch(1);
        row->addLayout(left, 1);
        auto *right = new QWidget(content);
        right->setFixedWidth(kRightWidth);
        auto *stack = new QVBoxLayout(right);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->addStretch(1);
        stack->addWidget(qr(right, kLandscapeQr), 0, Qt::AlignHCenter);
        stack->addStretch(1);
        row->addWidget(right);
    }
    restyle();
    refresh();
    return content;
}

// Builds the code with its frame and hint for a code of the given side length. The margin is 24 +
// 2 = 26, so the border does not eat into the white space: a size of 300 gives a frame of 352.
QWidget *OnlineQrScreen::qr(QWidget *place, int size)
{
    Parts &p = *parts_;
    auto *block = new QWidget(place);
    const int margin = kQrMargin + int(kQrBorder);
    // As wide as the code's frame, also when there is no code, so that the hint wraps in it.
    block->setFixedWidth(size + 2 * margin);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kQrApart);
    p.qrFrame = new QrFrame(block);
    p.qrFrame->setFixedSize(size + 2 * margin, size + 2 * margin);
    auto *inFrame = new QVBoxLayout(p.qrFrame);
    // The same margin on all sides leaves exactly size by size inside the frame, which is the
    // fixed size of the view.
    inFrame->setContentsMargins(margin, margin, margin, margin);
    // Starts without content; refresh() supplies the address once there is an order.
    p.qrView = new ui::QrView(QString(), size, Qt::black, Qt::white, kQrQuietModules, p.qrFrame);
    p.qrView->setObjectName(QStringLiteral("kiosk-online-qr"));
    p.qrView->setFixedSize(size, size);
    inFrame->addWidget(p.qrView);
    p.hint = textLabel(block);
    p.hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(p.qrFrame, 0, Qt::AlignHCenter);
    column->addWidget(p.hint);
    return block;
}

void OnlineQrScreen::refresh()
{
    Parts &p = *parts_;
    if (!p.title)
        return; // the arrangement is built once the screen is shown
    const std::optional<OnlineOrder> order = kiosk_.onlineOrder();
    p.title->setText(l10n::tr(QStringLiteral("Scan to download your photos and choose a print frame")));

    p.order->setVisible(order.has_value());
    p.uploads->setVisible(order.has_value());
    if (order) {
        // The colour is written into the text itself, so a style change alone would leave the code
        // in its old colour. This is why event() must call refresh() after restyle(). Black serves
        // until a theme is found.
        const QColor text = ui::StudioTheme::find(this) ? ui::StudioTheme::colors(this).text : QColor(Qt::black);
        // Both the translated word and the code are escaped, as the label reads HTML: "A<1" is
        // inserted as "A&lt;1". The two-argument arg() fills both places in one pass, so a "%1"
        // inside the code stays as it is.
        p.order->setText(l10n::tr(QStringLiteral("Order")).toHtmlEscaped() +
                         QStringLiteral(" <b style=\"color:%1\">%2</b>")
                             .arg(text.name(QColor::HexRgb), order->code.toHtmlEscaped()));
        p.uploads->setCounts(kiosk_.app().uploads().countsOf(order->id));
    }

    // Division drops the started second and the 1 adds it back: 4200 ms shows 5, and 999 ms and 0
    // ms both show 1, so the countdown does not reach "0 s" before the screen leaves.
    const qint64 seconds = kiosk_.qrLeft().count() / 1000 + 1;
    p.countdown->setText(l10n::tr(QStringLiteral("Back to the start in {n} s"), {{QStringLiteral("n"), seconds}}));

    // A missing order and an order without an address both give an empty string, which hides the
    // frame instead of showing an empty white square.
    const QString url = order ? order->orderUrl : QString();
    p.qrFrame->setVisible(!url.isEmpty());
    p.qrView->setText(url);
    p.hint->setText(l10n::tr(QStringLiteral("Scan the code with your phone camera")));
}

// Titles and texts start from the shared styles, and the changes are made to copies. The order's
// muted colour covers only the word in front, because the code carries its own colour in the HTML.
void OnlineQrScreen::restyle()
{
    Parts &p = *parts_;
    if (!p.title || !ui::StudioTheme::find(this))
        return;
    ui::TextStyle title = KioskType::title(this);
    title.size = kTitleSize;
    ui::applyTextStyle(*p.title, title);
    ui::TextStyle order = KioskType::body(this);
    order.size = kOrderSize;
    order.color = ui::StudioTheme::colors(this).textMuted;
    ui::applyTextStyle(*p.order, order);
    ui::applyTextStyle(*p.countdown, KioskType::small(this));
    ui::applyTextStyle(*p.hint, KioskType::small(this));
    p.uploads->restyle();
}

// Reacts after the base class has handled the event. A parent change matters as well as a palette
// change, because the screen may only then come under a theme, and restyle() does nothing before
// that.
bool OnlineQrScreen::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange) {
        restyle();
        refresh();
    }
    return handled;
}

} // namespace lumivare
