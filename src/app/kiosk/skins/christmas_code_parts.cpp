/*
 * Draws the typed code as ornaments on a wire and offers the round keys that change it. Key clicks
 * go straight into the shared KioskCodeEntry and the keypad never touches the garland.
 * CodeGarland::show has to be called with the entry for a change to appear; it hands each
 * CodeOrnament its state and digit. An ornament then shows one of two child widgets or paints the
 * cursor circle itself.
 */
#include "kiosk/skins/christmas_code_parts.h"

#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/tr.h"
#include "ui/widgets/glyph.h"

#include <QPainter>

namespace lumivare {

namespace {

constexpr qreal kOrnamentGap = 62;
constexpr qreal kSag = 72;
constexpr qreal kCapWidth = 14;
constexpr qreal kCapHeight = 7;
constexpr qreal kRing = 2.5;
constexpr char32_t kBackspaceGlyph = 0xE14A;
constexpr qreal kBackGlyph = 26;

// A pale round key with a beige ring; a darker fill while pressed stands for the ripple.
class CodeKey : public QAbstractButton {
public:
    CodeKey(const QString &name, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("pin-") + name);
        setFixedSize(CodeKeypad::kKey, CodeKeypad::kKey);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    std::optional<char32_t> glyph;
    bool caps = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(xmas::beige, 1.5));
        painter.setBrush(isDown() ? xmas::beige : xmas::pale);
        // The inset of 0.75 is half the pen's width, so the whole ring lies within the widget
        // instead of being cut at its edge.
        painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        // A key with a glyph never draws its text, so the back key needs none.
        if (glyph) {
            const QRectF box(QPointF(width() / 2.0 - kBackGlyph / 2, height() / 2.0 - kBackGlyph / 2),
                             QSizeF(kBackGlyph, kBackGlyph));
            ui::Glyph::paint(painter, box, *glyph, xmas::pine);
            return;
        }
        const ui::TextStyle style =
            caps ? Xmas::caps(12, {.color = xmas::greyGreen}) : Xmas::sans(24, {.color = xmas::pine, .weight = 600});
        painter.setFont(style.font());
        painter.setPen(style.color);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

CodeOrnament::CodeOrnament(int position, QWidget *parent) : QWidget(parent), position_(position)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The height is 10 + 52 + 1 = 63. The bauble starts below the string at y 10, while the plain
    // circle of 46 sits at the bottom from y 17; the 7 between them is where paintEvent puts the
    // cap.
    setFixedSize(kBall, kString + int(kBall * 1.15) + 1);
    digit_ = new SkinText(QString(), Xmas::serif(24, {.color = xmas::cream}), Qt::AlignCenter);
    digit_->setSingleLine(true);
    bauble_ = new Bauble(kBall, xmas::red, digit_, this);
    bauble_->move(0, kString);
    ring_ = new DashedRing(this);
    ring_->setGeometry(0, height() - kBall, kBall, kBall);
    set(KioskCodeEntry::Box::empty, {});
}

// At most one child is visible: the bauble when filled, the ring when empty, neither when active,
// where paintEvent draws the circle and cursor. The object name changes with the state too, so a
// lookup by name must use the current state's key. The digit is blanked unless filled, so no old
// one is left in the hidden bauble.
void CodeOrnament::set(KioskCodeEntry::Box state, QChar digit)
{
    state_ = state;
    setObjectName(KioskCodeEntry::boxKey(position_, state));
    bauble_->setVisible(state == KioskCodeEntry::Box::filled);
    ring_->setVisible(state == KioskCodeEntry::Box::empty);
    digit_->setText(state == KioskCodeEntry::Box::filled ? QString(digit) : QString());
    update();
}

void CodeOrnament::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(width() / 2.0 - 0.75, 0, 1.5, kString), xmas::gold);
    // The string is common to all states; from here on the bauble child is the whole picture of a
    // filled position.
    if (state_ == KioskCodeEntry::Box::filled)
        return;
    const QRectF circle(0, height() - kBall, kBall, kBall);
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::gold);
    painter.drawRoundedRect(QRectF(width() / 2.0 - kCapWidth / 2, circle.top() - kCapHeight + 1, kCapWidth, kCapHeight),
                            2, 2);
    // An empty position ends with the cap, since the dashed ring child draws the rest.
    if (state_ != KioskCodeEntry::Box::active)
        return;
    painter.setPen(QPen(xmas::pine, kRing));
    painter.setBrush(xmas::cream);
    painter.drawEllipse(circle.adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));
    painter.fillRect(QRectF(circle.center().x() - 1, circle.center().y() - 10, 2, 20), xmas::pine);
}

CodeGarland::CodeGarland(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *wire = new OrnamentWire(this);
    wire->setGeometry(rect());
    for (int n = 0; n < KioskCodeEntry::kLength; ++n) {
        ornaments_[size_t(n)] = new CodeOrnament(n, this);
        ornaments_[size_t(n)]->move(int(n * kOrnamentGap), qRound(hangAt(n)));
    }
}

// The 23 is half the ball, so x is the ornament's centre as a share of the width, and the parabola
// is deepest at x 0.5. Position 0 gives x 0.065 and a top of about 7.4; positions 2 and 3 lie
// evenly around the middle and both give about 20.5. The last ornament ends at 5 * 62 + 46 = 356,
// exactly the width, so a change to the gap or ball must keep that sum.
qreal CodeGarland::hangAt(int position)
{
    const qreal x = (position * kOrnamentGap + 23) / kWidth;
    return kSag * x * (1 - x) + 3;
}

void CodeGarland::show(const KioskCodeEntry &entry)
{
    // The code may be shorter than the row, and at() must not be called past its end, so positions
    // beyond it get a null character.
    for (int n = 0; n < KioskCodeEntry::kLength; ++n)
        ornaments_[size_t(n)]->set(entry.box(n), n < entry.code().size() ? entry.code().at(n) : QChar());
}

// The click handlers hold the entry by reference, so it must outlive the keypad. Keys are placed
// by index in rows of three: index 10, the zero, lands in column 1 of row 3, at x 90 and y 234.
CodeKeypad::CodeKeypad(KioskCodeEntry &entry, QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    setProperty("tapLabel", QStringLiteral("digit"));
    const auto place = [this](CodeKey *key, int index) {
        key->move((index % 3) * (kKey + kAcross), (index / 3) * (kKey + kDown));
    };
    for (int d = 1; d <= 9; ++d) {
        auto *key = new CodeKey(QString::number(d), this);
        key->setText(QString::number(d));
        connect(key, &QAbstractButton::clicked, this, [&entry, d] { entry.digit(QChar(u'0' + d)); });
        place(key, d - 1);
    }
    auto *clear = new CodeKey(QStringLiteral("clear"), this);
    clear->caps = true;
    connect(clear, &QAbstractButton::clicked, this, [&entry] { entry.clear(); });
    place(clear, 9);
    clear_ = clear;
    auto *zero = new CodeKey(QStringLiteral("0"), this);
    zero->setText(QStringLiteral("0"));
    connect(zero, &QAbstractButton::clicked, this, [&entry] { entry.digit(u'0'); });
    place(zero, 10);
    auto *back = new CodeKey(QStringLiteral("back"), this);
    back->glyph = kBackspaceGlyph;
    connect(back, &QAbstractButton::clicked, this, [&entry] { entry.back(); });
    place(back, 11);
    // The Clear key has no text until this call gives it the translated label.
    refresh();
}

void CodeKeypad::refresh()
{
    clear_->setText(l10n::tr(QStringLiteral("Clear")).toUpper());
}

} // namespace lumivare
