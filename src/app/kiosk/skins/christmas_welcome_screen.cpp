/*
 * Builds the Christmas welcome screen from free-standing pieces on one content widget, which a
 * backdrop then shows. The constructor makes every piece once with empty texts; refresh() then
 * pulls the current state from the code entry, the controller, the account and the language, and
 * writes all of it into those pieces. It ends in place(), which sets positions by hand, because
 * the pieces on the content widget sit in no common layout. A resize of the content widget runs
 * place() alone, and a shake frame moves only the garland. Keys and the start pill act on the
 * shared code entry, whose signals lead back to refresh().
 */
#include "kiosk/skins/christmas_welcome_screen.h"

#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/christmas_backdrop.h"
#include "kiosk/skins/christmas_code_parts.h"
#include "kiosk/skins/christmas_modal.h"
#include "kiosk/skins/christmas_screen_parts.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/long_press.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr int kEdge = 70;
constexpr int kStatusTop = 30;
constexpr int kLangTop = 24;
constexpr int kLangRight = 44;
constexpr int kLogoTop = 64;
constexpr int kLogoWidth = 520;
constexpr int kTaglineWidth = 400;
constexpr int kColumnTop = 60;
constexpr int kColumnRight = 220;
// Measured from the right edge to the strip's right side, so that the strip hangs over the middle
// of the tag: the tag spans w - 640 to w - 220, with its middle at w - 430, and the strip spans w
// - 439 to w - 421, with the same middle. A change to kColumnRight, kCardWidth or the ribbon's
// width has to be carried over here.
constexpr int kRibbonRight = 421;
constexpr QSize kRibbon{18, 70};
constexpr QSizeF kHat{62, 49.6};
constexpr qreal kHatTurn = -0.28;
constexpr int kDot = 7;
constexpr int kCardTop = 48;
constexpr int kCardSide = 30;
constexpr int kCardBottom = 26;
constexpr int kHole = 22;
// Centred across the tag by its numbers: (420 - 22) / 2 = 199. It doesn't follow kCardWidth or
// kHole by itself.
constexpr QPoint kHoleAt{199, 22};
constexpr int kStartHeight = 58;
constexpr char32_t kArrowGlyph = 0xE5C8;
constexpr char32_t kWarningGlyph = 0xE002;
constexpr int kWarningSize = 22;
const QColor kReady{0xFF4CAF6E};
const QColor kAmber{0xFF9A5B13};

// The cream gift tag with its hole, ringed in gold.
class TagCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(xmas::cream);
        painter.drawPath(xmas::tagShape(size()));
        // The hole is a disc in the pine colour, not a real opening, so what lies behind the tag
        // doesn't show through. The pen is centred on the outline, so the 4 wide ring reaches 2
        // outside the 22 wide disc and 2 into it.
        painter.setPen(QPen(xmas::gold, 4));
        painter.setBrush(xmas::pine);
        painter.drawEllipse(QRectF(kHoleAt, QSizeF(kHole, kHole)));
    }
};

// The red ribbon strip hanging from the top edge.
class RibbonStrip : public QWidget {
public:
    explicit RibbonStrip(QWidget *parent) : QWidget(parent)
    {
        // The strip is raised above the tag and reaches 10 below the tag's top area (70 against
        // kColumnTop 60), so presses there have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kRibbon);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(xmas::red);
        painter.drawPath(xmas::ribbonShape(size()));
    }
};

// The round status light.
class StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget *parent) : QWidget(parent) { setFixedSize(kDot, kDot); }
    // Only schedules a repaint, so refresh() may call it on every change.
    void setColour(QColor colour)
    {
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawEllipse(rect());
    }

private:
    QColor colour_ = kReady;
};

// The height a widget wants at a given width. Wrapped text gets taller as it gets narrower, which
// sizeHint() alone can't tell, so widgets that trade height for width are asked for that width;
// for the others the width is ignored.
int heightAt(QWidget *widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

} // namespace

// The entry is created in the initialiser list because the keypad made in card() takes a reference
// to it. As a child of this screen it is deleted along with it.
ChristmasWelcomeScreen::ChristmasWelcomeScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff)), entry_(new KioskCodeEntry(kiosk, this))
{
    setObjectName(QStringLiteral("kiosk-welcome"));
    content_ = new QWidget;
    // place() works in the content widget's coordinates, so it is that widget's resizes that
    // matter, not those of this screen.
    content_->installEventFilter(this);

    auto *status = new QWidget(content_);
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(8);
    statusDot_ = new StatusDot(status);
    statusRow->addWidget(statusDot_, 0, Qt::AlignVCenter);
    statusText_ = new SkinText(QString(), Xmas::caps(11, {.color = xmas::withAlpha(xmas::cream, 0.85)}), Qt::AlignLeft);
    statusText_->setSingleLine(true);
    statusText_->setObjectName(QStringLiteral("kiosk-status"));
    statusRow->addWidget(statusText_, 0, Qt::AlignVCenter);
    status_ = status;

    lang_ = new XmasLanguageSwitch(kiosk_, content_);

    for (auto *present : {new Present(xmas::red, xmas::gold, content_), new Present(xmas::cream, xmas::red, content_),
                          new Present(xmas::gold, xmas::pine, content_)})
        scenery_.append(present);
    // The tree goes to the front of the list, which makes it scenery_[0] and leaves the red, cream
    // and gold presents at 1 to 3. place() relies on these indexes.
    scenery_.prepend(new GoldTree(content_));

    logo_ = logoBlock(content_);
    hat_ = new TurnedOrnament(new SantaHat, kHat, kHatTurn, content_);
    capped_ =
        new SnowCapped(card(content_), SnowCapShape{.radius = 0, .seed = 7, .drip = 14, .thickness = 6}, content_);
    ribbon_ = new RibbonStrip(content_);

    const QColor faint = xmas::withAlpha(xmas::cream, 0.7);
    poweredBy_ =
        poweredByLine([faint](const QWidget *) { return Xmas::caps(10, {.color = faint, .weight = 400}); },
                      [faint](const QWidget *) { return Xmas::caps(10, {.color = faint, .weight = 600}); }, content_);

    backdrop_ = new ChristmasBackdrop(content_, true, kiosk_.app().clock(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(backdrop_);

    connect(entry_, &KioskCodeEntry::changed, this, &ChristmasWelcomeScreen::refresh);
    // Shake frames skip refresh(): they come many times a second, and only the garland's position
    // changes with them.
    connect(entry_, &KioskCodeEntry::shaken, this, &ChristmasWelcomeScreen::placeGarland);
    connect(&kiosk_, &KioskController::changed, this, &ChristmasWelcomeScreen::refresh);
    connect(&kiosk_.app().account(), &KioskAccount::changed, this, &ChristmasWelcomeScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ChristmasWelcomeScreen::refresh);
    // Has to stay last: refresh() and the place() at its end dereference the pieces made above
    // without null checks, and this call is what first fills the empty texts.
    refresh();
}

ChristmasWelcomeScreen::~ChristmasWelcomeScreen() = default;

// Makes the greeting, tagline and studio line as one block that staff can press and hold. The
// block has a fixed width but no height yet; place() works that out after each change of text.
QWidget *ChristmasWelcomeScreen::logoBlock(QWidget *parent)
{
    auto *block = new XmasPressBlock(parent);
    block->setObjectName(QStringLiteral("kiosk-logo"));
    block->setFixedWidth(kLogoWidth);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    // The greeting is the look's own lettering and stays in English.
    auto *greeting =
        new SkinText(QStringLiteral("Merry\nChristmas"), Xmas::script(104, {.height = 0.9}), Qt::AlignLeft, block);
    greeting->setObjectName(QStringLiteral("kiosk-greeting"));
    column->addWidget(greeting);
    tagline_ = new SkinText(QString(), Xmas::sans(18, {.color = xmas::withAlpha(xmas::cream, 0.85), .height = 1.5}),
                            Qt::AlignLeft, block);
    tagline_->setFixedWidth(kTaglineWidth);
    column->addWidget(tagline_);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    auto *rule = new XmasBox(xmas::gold, {}, 0, 0, block);
    rule->setFixedSize(26, 2);
    line->addWidget(rule, 0, Qt::AlignVCenter);
    studio_ = new SkinText(QString(), Xmas::caps(12, {.color = xmas::gold}), Qt::AlignLeft, block);
    studio_->setSingleLine(true);
    studio_->setObjectName(QStringLiteral("kiosk-studio-line"));
    line->addWidget(studio_, 1, Qt::AlignVCenter);
    column->addLayout(line);
    // Presses have to land on the block itself for the long press, not on a label inside it.
    // findChildren() goes through all levels, but it sees only what exists by now, so a child
    // added after this loop would take its own presses.
    for (QWidget *child : block->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    new ui::LongPress(
        *block,
        [this] {
            // The callback may be empty, and then a long press does nothing.
            if (onStaff_)
                onStaff_();
        },
        kiosk_.app().clock());
    return block;
}

// Fills the tag from top to bottom: title, hint, account problem, garland, keypad, start pill,
// then error or note. Rows that refresh() hides take no room in the column, so the tag's height
// varies and place() has to measure it again.
QWidget *ChristmasWelcomeScreen::card(QWidget *parent)
{
    auto *tag = new TagCard(parent);
    tag->setObjectName(QStringLiteral("kiosk-code-card"));
    tag->setFixedWidth(kCardWidth);
    auto *column = new QVBoxLayout(tag);
    column->setContentsMargins(kCardSide, kCardTop, kCardSide, kCardBottom);
    column->setSpacing(10);
    title_ = new SkinText(QString(), Xmas::serif(30), Qt::AlignHCenter, tag);
    column->addWidget(title_);
    hint_ = new SkinText(QString(), Xmas::sans(14, {.color = xmas::greyGreen}), Qt::AlignHCenter, tag);
    hint_->setObjectName(QStringLiteral("kiosk-pin-hint"));
    column->addWidget(hint_);

    auto *problem = new XmasBox(Qt::white, kAmber, 1.5, 14, tag);
    problem->setObjectName(QStringLiteral("kiosk-account-problem"));
    auto *problemRow = new QHBoxLayout(problem);
    problemRow->setContentsMargins(12, 10, 12, 10);
    problemRow->setSpacing(10);
    auto *glyph = new QLabel(problem);
    glyph->setPixmap(ui::Glyph::pixmap(kWarningGlyph, kWarningSize, kAmber));
    glyph->setFixedSize(kWarningSize, kWarningSize);
    problemRow->addWidget(glyph, 0, Qt::AlignTop);
    problemText_ = new SkinText(QString(), Xmas::sans(13.5), Qt::AlignLeft, problem);
    problemRow->addWidget(problemText_, 1);
    problem_ = problem;
    column->addWidget(problem_);

    // The garland sits in a plain row without a layout of its own. The column positions the row,
    // 420 - 2 * 30 = 360 wide, and the garland can slide inside it without a layout pass putting
    // it back.
    garlandRow_ = new QWidget(tag);
    garlandRow_->setFixedSize(kCardWidth - 2 * kCardSide, CodeGarland::kHeight);
    garland_ = new CodeGarland(garlandRow_);
    // Needs both the row's fixed size and garland_, so it can't move further up.
    placeGarland(0);
    column->addWidget(garlandRow_);

    keypad_ = new CodeKeypad(*entry_, tag);
    column->addWidget(keypad_, 0, Qt::AlignHCenter);
    column->addSpacing(4);

    start_ = new XmasPill({.label = QString(), .icon = kArrowGlyph, .height = kStartHeight}, tag, kiosk_.app().clock());
    start_->setObjectName(QStringLiteral("kiosk-pin-start"));
    column->addWidget(start_);

    error_ = new SkinText(QString(), Xmas::sans(13, {.color = xmas::red, .weight = 700}), Qt::AlignHCenter, tag);
    error_->setObjectName(QStringLiteral("kiosk-pin-error"));
    column->addWidget(error_);
    note_ = new SkinText(QString(), Xmas::sans(13, {.color = xmas::greyGreen, .weight = 500}), Qt::AlignHCenter, tag);
    note_->setObjectName(QStringLiteral("kiosk-pin-note"));
    column->addWidget(note_);
    card_ = tag;
    return tag;
}

// Undoes placeGarland(): it takes the same centred position away from the garland's x, so the
// integer division cancels out and the rounded offset is left. An offset of 11.6 reads back as 12,
// and 0 means at rest.
int ChristmasWelcomeScreen::garlandOffset() const
{
    return garland_->x() - (garlandRow_->width() - CodeGarland::kWidth) / 2;
}

// The offset is added to the centred position, not to the current one, so frames don't add up and
// a final offset of 0 brings the garland back exactly to the middle.
void ChristmasWelcomeScreen::placeGarland(qreal offset)
{
    garland_->move((garlandRow_->width() - CodeGarland::kWidth) / 2 + qRound(offset), 0);
}

// Writes every text and state anew, whichever signal called it, so it can run at any time and any
// number of times. That is also how a change of language reaches texts already on screen.
void ChristmasWelcomeScreen::refresh()
{
    const std::optional<QString> problem = kiosk_.app().account().problem();
    const bool busy = kiosk_.busy();
    // The cast holds because the constructor stores nothing but a StatusDot here; the member is a
    // plain QWidget since that class exists only in this source file.
    static_cast<StatusDot *>(statusDot_)->setColour(problem ? xmas::gold : kReady);
    statusText_->setText(l10n::tr(problem ? QStringLiteral("Not ready") : QStringLiteral("Ready to shoot")).toUpper());
    lang_->refresh();
    tagline_->setText(l10n::tr(QStringLiteral("Take a set of Christmas photos and get them right on your phone.")));
    studio_->setText(xmasStudioLine(this));
    title_->setText(l10n::tr(QStringLiteral("Enter your session code")));
    hint_->setText(l10n::tr(QStringLiteral("The 6-digit code on your slip")));
    problem_->setVisible(problem.has_value());
    problemText_->setText(problem.value_or(QString()));
    garland_->show(*entry_);
    // Takes the offset of the moment instead of 0, so a refresh in the middle of a shake, such as
    // the one for the refusal itself, doesn't make the garland jump to the middle.
    placeGarland(entry_->shakeOffset());
    keypad_->refresh();
    // Starts from the pill's current spec, so that icon and height stay as card() set them and
    // only label, busy state and action change.
    XmasPillSpec start = start_->spec();
    start.label = l10n::tr(QStringLiteral("Start shooting"));
    start.busy = busy;
    // With fewer than six digits, or while the controller is busy, the pill gets an empty action.
    // submit() checks the same condition again, so a late tap does no harm.
    start.action = entry_->canSubmit() ? std::function<void()>([this] { entry_->submit(); }) : nullptr;
    start_->setSpec(start);
    const std::optional<QString> &error = entry_->error();
    // The error and the note share the place under the pill: exactly one of them is visible.
    error_->setVisible(error.has_value());
    error_->setText(error.value_or(QString()));
    note_->setVisible(!error.has_value());
    note_->setText(l10n::tr(QStringLiteral("No code yet? Get one at the checkout counter.")));
    // New texts and rows shown or hidden change the heights, and no layout moves the pieces for
    // that, so they are placed again here.
    place();
}

bool ChristmasWelcomeScreen::event(QEvent *event)
{
    // The base class handles the event first, and its result is returned unchanged; the refresh
    // comes on top of it.
    const bool handled = QWidget::event(event);
    // The studio name is read from the place in the tree.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

// Only looks on: the resize still goes on to the content widget, whose own handling depends on it.
bool ChristmasWelcomeScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

// Left-hand pieces are measured from the left edge, the tag, ribbon and language switch from the
// right, and the scenery from the bottom. Without a usable size it does nothing, and the next
// resize of the content widget calls it again.
void ChristmasWelcomeScreen::place()
{
    const int w = content_->width();
    const int h = content_->height();
    if (w <= 0 || h <= 0)
        return;
    // Sized before it is moved, as are the language switch and the line at the bottom: the
    // right-aligned ones need their new width to find their left edge.
    status_->adjustSize();
    status_->move(kEdge, kStatusTop);
    lang_->adjustSize();
    lang_->move(w - kLangRight - lang_->width(), kLangTop);

    logo_->setFixedHeight(heightAt(logo_, kLogoWidth));
    logo_->move(kEdge, kLogoTop);
    // ornamentAt() is taken off so that this point of the hat's widget, rather than its top left
    // corner, comes to lie at (74, 58), just over the greeting's corner.
    const QPointF hatAt = QPointF(kEdge + 4, kLogoTop - 6) - static_cast<TurnedOrnament *>(hat_)->ornamentAt();
    hat_->move(hatAt.toPoint());

    // The capped widget is wider than the tag by kSide on each side. Its left edge is moved out by
    // the same amount, so the tag itself still starts at w - 640.
    const int cappedWidth = kCardWidth + 2 * int(SnowCapShape::kSide);
    const int cappedHeight = heightAt(capped_, cappedWidth);
    capped_->setGeometry(w - kColumnRight - kCardWidth - int(SnowCapShape::kSide), kColumnTop, cappedWidth,
                         cappedHeight);
    ribbon_->move(w - kRibbonRight - kRibbon.width(), 0);

    struct Spot {
        int left, bottom, size;
    };
    scenery_[0]->setGeometry(240, h - 46 - 300, 200, 300);
    // Each present is given by its left edge, the gap below it and its side length. At a height of
    // 800 the first gets y = 800 - 44 - 56 = 700 and ends at 756.
    const Spot presents[] = {{186, 44, 56}, {424, 42, 46}, {466, 40, 38}};
    for (int i = 0; i < 3; ++i)
        scenery_[i + 1]->setGeometry(presents[i].left, h - presents[i].bottom - presents[i].size, presents[i].size,
                                     presents[i].size);
    poweredBy_->adjustSize();
    poweredBy_->move(w - 44 - poweredBy_->width(), h - 16 - poweredBy_->height());

    // Each raise() puts a piece on top of those before it, so the order here is the stacking
    // order: scenery at the back, then the greeting, the hat on it, the tag, and the ribbon over
    // the tag.
    for (QWidget *piece : scenery_)
        piece->raise();
    logo_->raise();
    hat_->raise();
    capped_->raise();
    ribbon_->raise();
}

} // namespace lumivare
