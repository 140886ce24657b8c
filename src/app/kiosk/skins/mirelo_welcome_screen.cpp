/*
 * Builds the welcome screen with its code card and keeps it in step with the code being typed.
 * KioskCodeEntry holds the digits, the error and the shake; the screen shows that state and passes
 * the start button's tap back to it. The widgets are created once, and refresh() rewrites them
 * whenever the entry, the controller, the account or the language reports a change. The shake
 * alone takes a shorter way and moves just the boxes. refresh() also works out the card's width
 * and the height of its wrapped texts, which the layouts would not get right by themselves.
 */
#include "kiosk/skins/mirelo_welcome_screen.h"

#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/kiosk_code_keys.h"
#include "kiosk/skins/mirelo_button.h"
#include "kiosk/skins/mirelo_caps.h"
#include "kiosk/skins/mirelo_card.h"
#include "kiosk/skins/mirelo_code_row.h"
#include "kiosk/skins/mirelo_frame.h"
#include "kiosk/skins/mirelo_pill.h"
#include "kiosk/skins/mirelo_wordmark.h"
#include "kiosk/skins/skin_text.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr QMargins kFramePadding{26, 20, 26, 18};
constexpr QMargins kCardPadding{26, 28, 26, 22};
constexpr qreal kWordmarkSize = 72;
constexpr int kWordmarkBelow = 22;
constexpr int kCardApart = 14;
constexpr qreal kStatusSize = 12;
// The least height of the error and of the note. One of the two is shown at a time, so while
// neither needs more than 22 the card keeps its height when they change places.
constexpr int kHintLine = 22;
constexpr int kWarningSize = 22;
constexpr char32_t kWarningGlyph = 0xE002;
constexpr QMargins kProblemPadding{14, 10, 14, 10};
constexpr int kProblemApart = 10;

// A layout asks a wrapped text's height for its own width, not the card's fixed one: the texts
// of the card are told the height of their lines at the width they get.
void holdLines(SkinText &text, int width, int least = 0)
{
    // Uses the text's present words and style, so it has to be called again after either changes.
    // With a least height of 22, a text that needs 19 gets 22 and one that needs 38 gets 38.
    text.setMinimumHeight(std::max(least, text.heightForWidth(width)));
}

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// A text of the look's body family at a size, in the colour the theme gives.
SkinText::StyleAt bodyText(qreal size, QColor (*colour)(const ui::StudioColors &), int weight = 400, qreal height = 0)
{
    // Captures the function that picks the colour and not a colour, so a theme change shows at the
    // next restyle. The pointer must not be null, since it is called without a test.
    return [=](const QWidget *place) {
        ui::TextStyle style;
        style.family = KioskSkinContext::skin(place).bodyFont.value_or(QString());
        style.size = size;
        style.weight = weight;
        style.height = height;
        style.color = colour(coloursAt(place));
        return style;
    };
}

QColor textColour(const ui::StudioColors &c)
{
    return c.text;
}

QColor mutedColour(const ui::StudioColors &c)
{
    return c.textMuted;
}

QColor dangerColour(const ui::StudioColors &c)
{
    return c.danger;
}

QColor warnColour(const ui::StudioColors &c)
{
    return c.warn;
}

// The account line's box: a 1.5 amber border with corners of 14.
class WarningBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(coloursAt(this).warn, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Half of the pen's 1.5 is taken off each side, so the whole line falls within the widget
        // and is not cut at its edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    }
};

} // namespace

// The entry is created before the body runs, because keys_ and the connections need it there. It
// is a child of the screen and is destroyed with it.
MireloWelcomeScreen::MireloWelcomeScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), onStaff_(std::move(onStaff)), entry_(new KioskCodeEntry(kiosk, this))
{
    setObjectName(QStringLiteral("kiosk-welcome"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topRow(content));
    // Equal stretches above and below the middle part share the spare height and so centre it
    // between the top and bottom rows.
    column->addStretch(1);
    column->addWidget(middle(content), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(bottomRow(content));

    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(new MireloPageFrame(content, kFramePadding, this));

    keys_ = new KioskCodeKeys(*this, *entry_);
    connect(entry_, &KioskCodeEntry::changed, this, &MireloWelcomeScreen::refresh);
    // The offset goes straight to the boxes, so a step of the shake does not set off a refresh of
    // all texts and sizes.
    connect(entry_, &KioskCodeEntry::shaken, this, [this](qreal offset) { boxes_->setOffset(offset); });
    connect(&kiosk_, &KioskController::changed, this, &MireloWelcomeScreen::refresh);
    connect(&kiosk_.app().account(), &KioskAccount::changed, this, &MireloWelcomeScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &MireloWelcomeScreen::refresh);
    // Must come after the rows are built and entry_ exists, since it uses them without checking.
    refresh();
}

MireloWelcomeScreen::~MireloWelcomeScreen() = default;

QWidget *MireloWelcomeScreen::topRow(QWidget *parent)
{
    auto *top = new QWidget(parent);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    // Gets just its size here; label and dot depend on the account's state and are set in
    // refresh().
    status_ = new MireloPill({.size = kStatusSize}, top);
    status_->setObjectName(QStringLiteral("kiosk-status"));
    row->addWidget(status_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    lang_ = new MireloLanguageSwitch(kiosk_, top);
    row->addWidget(lang_, 0, Qt::AlignVCenter);
    return top;
}

QWidget *MireloWelcomeScreen::middle(QWidget *parent)
{
    auto *middle = new QWidget(parent);
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kWordmarkBelow);
    // onStaff_ may be empty, and calling an empty std::function throws, hence the test inside the
    // callback.
    wordmark_ = new MireloWordmark(
        kWordmarkSize,
        [this] {
            if (onStaff_)
                onStaff_();
        },
        false, middle, kiosk_.app().clock());
    column->addWidget(wordmark_, 0, Qt::AlignHCenter);
    // The card's content is built first and handed over. No width is set here, because it depends
    // on the skin's shadow, which refresh() reads.
    card_ = new MireloCard(cardContent(middle), kCardPadding, std::nullopt, std::nullopt, middle);
    card_->setObjectName(QStringLiteral("kiosk-code-card"));
    column->addWidget(card_, 0, Qt::AlignHCenter);
    return middle;
}

QWidget *MireloWelcomeScreen::cardContent(QWidget *parent)
{
    auto *inside = new QWidget(parent);
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCardApart);
    title_ = new SkinText([](const QWidget *place) { return mireloCaps(place, 18, 800); }, Qt::AlignHCenter, inside);
    column->addWidget(title_);
    hint_ = new SkinText(bodyText(15, mutedColour, 400, 1.4), Qt::AlignHCenter, inside);
    hint_->setObjectName(QStringLiteral("kiosk-pin-hint"));
    column->addWidget(hint_);

    // Sits between the hint and the boxes and is hidden while the account reports no problem. A
    // layout gives a hidden widget no space, so the card closes up around it.
    problem_ = new WarningBox(inside);
    problem_->setObjectName(QStringLiteral("kiosk-account-problem"));
    auto *problemRow = new QHBoxLayout(problem_);
    problemRow->setContentsMargins(kProblemPadding);
    problemRow->setSpacing(kProblemApart);
    problemRow->addWidget(new MireloGlyph(kWarningGlyph, kWarningSize, warnColour, problem_), 0, Qt::AlignTop);
    problemText_ = new SkinText(bodyText(14, textColour, 400, 1.35), Qt::AlignLeft, problem_);
    // The text takes what the icon, the gap and the margins leave. refresh() repeats that sum to
    // find the text's height, so a change to this row's measures has to be made there as well.
    problemRow->addWidget(problemText_, 1);
    column->addWidget(problem_);

    boxes_ = new MireloCodeRow(kiosk_.app().clock(), inside);
    column->addWidget(boxes_, 0, Qt::AlignHCenter);

    // Has no action yet; refresh() sets one as soon as the entry can be submitted.
    start_ = new MireloButton({.arrow = true}, inside, kiosk_.app().clock());
    start_->setObjectName(QStringLiteral("kiosk-pin-start"));
    column->addWidget(start_);

    error_ = new SkinText(bodyText(14, dangerColour, 600), Qt::AlignHCenter, inside);
    error_->setObjectName(QStringLiteral("kiosk-pin-error"));
    column->addWidget(error_);
    note_ = new SkinText(bodyText(14, mutedColour), Qt::AlignHCenter, inside);
    note_->setObjectName(QStringLiteral("kiosk-pin-note"));
    column->addWidget(note_);
    return inside;
}

QWidget *MireloWelcomeScreen::bottomRow(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    footer_ = new SkinText([](const QWidget *place) { return mireloCaps(place, 11, 500); }, Qt::AlignLeft, bottom);
    footer_->setObjectName(QStringLiteral("kiosk-welcome-footer"));
    footer_->setSingleLine(true);
    row->addWidget(footer_, 1, Qt::AlignVCenter);
    row->addWidget(mireloPoweredBy(bottom), 0, Qt::AlignVCenter);
    return bottom;
}

// Reads the offset back from the boxes, so it reports what is shown and not what the entry holds.
int MireloWelcomeScreen::boxesOffset() const
{
    return boxes_->offset();
}

// Rewrites the whole screen from its sources and can be repeated freely. The order matters in one
// respect: styles and texts must be in place before the heights near the end are measured.
void MireloWelcomeScreen::refresh()
{
    // The look is read where the screen is placed, which may be after its texts were made.
    for (SkinText *text : findChildren<SkinText *>())
        text->restyle();
    const ui::StudioColors colours = coloursAt(this);
    const KioskSkin skin = KioskSkinContext::skin(this);
    // Read once, so the pill's label, the colour of its dot and the warning box agree within one
    // pass.
    const std::optional<QString> problem = kiosk_.app().account().problem();
    const bool busy = kiosk_.busy();

    MireloPillSpec status = status_->spec();
    status.label =
        problem ? l10n::tr(QStringLiteral("Not ready")) : l10n::tr(QStringLiteral("Ready to shoot · Studio ready"));
    status.dot = problem ? colours.warn : colours.ok;
    status_->setSpec(std::move(status));
    lang_->refresh();
    wordmark_->refreshTexts();

    // The card is 500 across; its hard shadow takes room beside that.
    const QMarginsF room = cardDecoration(skin, colours).shadowRoom();
    // Each side's room is rounded up by itself, so a fraction never eats into the contents: with
    // none on the left and 2.5 on the right the card becomes 500 + 0 + 3 = 503 wide.
    card_->setFixedWidth(kCardWidth + int(std::ceil(room.left())) + int(std::ceil(room.right())));
    title_->setText(l10n::tr(QStringLiteral("Enter your session code")).toUpper());
    hint_->setText(
        l10n::tr(QStringLiteral("Type the 6-digit code you got at the counter on the keyboard, then press Enter.")));
    problem_->setVisible(problem.has_value());
    problemText_->setText(problem.value_or(QString()));
    boxes_->showCode(*entry_);
    // Sets the current offset again after the code is shown, so a refresh in the middle of a shake
    // leaves the boxes where the shake has them.
    boxes_->setOffset(entry_->shakeOffset());

    MireloButtonSpec start = start_->spec();
    start.label = l10n::tr(QStringLiteral("Start shooting"));
    start.busy = busy;
    // Without a code that can be submitted the button gets no action. The choice is made anew on
    // each refresh, so it follows the entry's changes as digits are typed or removed.
    start.action = entry_->canSubmit() ? std::function<void()>([this] { entry_->submit(); }) : nullptr;
    start_->setSpec(std::move(start));

    // Decides which of the two lines below the button is shown: with an error the note is hidden,
    // without one the note comes back.
    const std::optional<QString> &error = entry_->error();
    error_->setVisible(error.has_value());
    error_->setText(error.value_or(QString()));
    note_->setVisible(!error.has_value());
    note_->setText(l10n::tr(QStringLiteral("No code yet? Get one at the checkout counter.")));
    // The width left for texts, without the shadow's room: 500 - 26 - 26 = 448.
    const int inside = kCardWidth - kCardPadding.left() - kCardPadding.right();
    for (SkinText *text : {title_, hint_})
        holdLines(*text, inside);
    // These two also get a least height, unlike the title and the hint, because they replace one
    // another in the same spot.
    for (SkinText *text : {error_, note_})
        holdLines(*text, inside, kHintLine);
    // Narrower than the others, since the box's margins, the icon and the gap come off first: 448
    // - 14 - 14 - 22 - 10 = 388. Measured at 448 the text could be given too few lines.
    holdLines(*problemText_, inside - kProblemPadding.left() - kProblemPadding.right() - kWarningSize - kProblemApart);
    // The footer is the skin's own line; a skin without one leaves it hidden and empty.
    footer_->setVisible(skin.footer.has_value());
    footer_->setText(skin.footer ? brandText(this, *skin.footer).toUpper() : QString());
}

bool MireloWelcomeScreen::event(QEvent *event)
{
    // The base class goes first and its answer is returned unchanged; the refresh is an addition
    // and does not consume the event.
    const bool handled = QWidget::event(event);
    // The skin, the theme and the studio name are read from the place in the tree.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

} // namespace lumivare
