/*
 * Builds the end question, the idle prompt and the time warning from the kiosk controller's state.
 * The two prompts are ChristmasModal cards: their constructors fill the content widget once, and
 * refresh() then rewrites the texts whenever the controller or the language changes. The warning
 * has no child widgets; the same two signals make it repaint its banner, and the texts are worked
 * out while painting. Answers go back to the controller as calls, and no prompt hides or closes
 * itself here.
 */
#include "kiosk/skins/christmas_prompts.h"

#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_header.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/language.h"
#include "l10n/tr.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr qreal kBauble = 78;
constexpr int kActionHeight = 62;

// The column of a prompt's card: the bauble, the title and the text, centred.
QVBoxLayout *promptColumn(QWidget *content, Bauble *bauble, SkinText *title, SkinText *text)
{
    // The base class has already put the content widget in the card, so the column built on it
    // makes the card fit itself to the texts. The caller gets the column back to add its buttons
    // below the last gap.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bauble, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(title);
    column->addSpacing(12);
    column->addWidget(text);
    column->addSpacing(28);
    return column;
}

// The controller notifies on every tick; a pill is laid out again only when its label changes.
void relabel(XmasPill &pill, const QString &label)
{
    if (pill.spec().label == label)
        return;
    // The pill's present spec is copied and only the label replaced, so its action, height and
    // colour survive a change of language.
    XmasPillSpec spec = pill.spec();
    spec.label = label;
    pill.setSpec(std::move(spec));
}

SkinText *figureText(const QString &text, qreal size)
{
    return new SkinText(text, Xmas::serif(size, {.color = xmas::cream}), Qt::AlignCenter);
}

} // namespace

// Only the first character changes, so "time left" becomes "Time left" and a text starting with a
// digit stays as it is.
QString capitalizedFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

// The dismiss action captures the constructor's parameter because the base class is built before
// kiosk_ is set. A tap on the layer does the same as the keep button, so a stray tap cannot end
// the session.
ChristmasEndQuestion::ChristmasEndQuestion(KioskController &kiosk, QWidget *parent)
    : ChristmasModal(
          new QWidget, kWidth, [&kiosk] { kiosk.cancelEnd(); }, kSeed, parent),
      kiosk_(kiosk)
{
    setObjectName(QStringLiteral("kiosk-end-question"));
    card()->setObjectName(QStringLiteral("kiosk-end-confirm"));
    title_ = new SkinText({}, Xmas::serif(36));
    text_ = new SkinText({}, Xmas::sans(17, {.color = xmas::greyGreen, .height = 1.5}));
    title_->setObjectName(QStringLiteral("kiosk-end-title"));
    text_->setObjectName(QStringLiteral("kiosk-end-text"));
    auto *column =
        promptColumn(content(), new Bauble(kBauble, xmas::red, figureText(QStringLiteral("!"), 34)), title_, text_);
    keep_ = new XmasGhostPill(l10n::tr(QStringLiteral("Keep shooting")), [this] { kiosk_.cancelEnd(); });
    keep_->setObjectName(QStringLiteral("kiosk-end-cancel"));
    // The pill starts without a label; the refresh() at the end of the constructor supplies it, so
    // that call must come after all the widgets exist.
    end_ = new XmasPill(
        {.action = [this] { kiosk_.finishShooting(); }, .red = true, .height = kActionHeight, .snow = false});
    end_->setObjectName(QStringLiteral("kiosk-end-ok"));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    // Equal stretch factors share the row evenly, whatever the lengths of the two translated
    // labels.
    row->addWidget(keep_, 1);
    row->addWidget(end_, 1);
    column->addLayout(row);
    connect(&kiosk_, &KioskController::changed, this, &ChristmasEndQuestion::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ChristmasEndQuestion::refresh);
    refresh();
}

// Runs on every notification of the controller, so the photo count stays right while the question
// is open. The keep button's accessible name is copied from its new text, or it would stay in the
// former language.
void ChristmasEndQuestion::refresh()
{
    title_->setText(l10n::tr(QStringLiteral("End the session early?")));
    text_->setText(l10n::tr(
        QStringLiteral("You cannot take more photos after this. Your {n} photos are waiting on the QR screen."),
        {{QStringLiteral("n"), kiosk_.shots().size()}}));
    keep_->setText(l10n::tr(QStringLiteral("Keep shooting")).toUpper());
    keep_->setAccessibleName(keep_->text());
    relabel(*end_, l10n::tr(QStringLiteral("End & get the QR")));
}

// A tap on the layer and the button both call touch(), so either one answers the prompt. The
// lambda given to the base uses the parameter, as kiosk_ is not set yet at that point.
ChristmasIdlePrompt::ChristmasIdlePrompt(KioskController &kiosk, QWidget *parent)
    : ChristmasModal(
          new QWidget, kWidth, [&kiosk] { kiosk.touch(); }, kSeed, parent),
      kiosk_(kiosk)
{
    setObjectName(QStringLiteral("kiosk-idle"));
    card()->setObjectName(QStringLiteral("kiosk-idle-card"));
    figure_ = figureText({}, 32);
    figure_->setObjectName(QStringLiteral("kiosk-idle-seconds"));
    title_ = new SkinText({}, Xmas::serif(36));
    text_ = new SkinText({}, Xmas::sans(17, {.color = xmas::greyGreen, .height = 1.5}));
    text_->setObjectName(QStringLiteral("kiosk-idle-text"));
    auto *column = promptColumn(content(), new Bauble(kBauble, xmas::gold, figure_), title_, text_);
    stillHere_ = new XmasPill({.action = [this] { kiosk_.touch(); }, .height = kActionHeight, .snow = false}, nullptr,
                              kiosk_.app().clock());
    stillHere_->setObjectName(QStringLiteral("kiosk-idle-still-here"));
    column->addWidget(stillHere_);
    connect(&kiosk_, &KioskController::changed, this, &ChristmasIdlePrompt::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ChristmasIdlePrompt::refresh);
    refresh();
}

void ChristmasIdlePrompt::refresh()
{
    // The division drops the part of a second and the 1 adds it back as a whole one: 9400 shows
    // 10, and 400 shows 1. The countdown therefore ends on 1 and not on 0. The bauble and the
    // sentence both use this one value, so they cannot disagree.
    seconds_ = int(kiosk_.idlePromptLeft().count() / 1000) + 1;
    figure_->setText(QString::number(seconds_));
    title_->setText(l10n::tr(QStringLiteral("Are you still there?")));
    text_->setText(
        l10n::tr(QStringLiteral("Tap the screen to carry on. Otherwise the booth starts over in {n} seconds."),
                 {{QStringLiteral("n"), seconds_}}));
    relabel(*stillHere_, l10n::tr(QStringLiteral("I’m still here")));
}

namespace {

constexpr qreal kBannerTop = 4; // room for the cap above the banner
constexpr qreal kBannerPadTop = 16;
constexpr qreal kBannerPadBottom = 30; // the notch
constexpr qreal kLineGap = 4;
const SnowCapShape kBannerCap{.radius = 0, .seed = ChristmasTimeWarning::kSeed, .drip = 10, .thickness = 4};

// The three text styles and the banner height that follows from them. height() has to add up the
// same paddings, gaps and line heights that paintEvent steps through: 16 + 4 + 4 + 30 = 54 plus
// the three lines. A line added in one place only would run into the notch or leave a hole.
struct BannerLines {
    ui::TextStyle almost = Xmas::caps(11, {.color = xmas::cream});
    ui::TextStyle time = Xmas::serif(48, {.color = xmas::cream, .height = 1.0});
    ui::TextStyle few = Xmas::sans(14, {.color = xmas::withAlpha(xmas::cream, 0.9)});

    qreal height() const
    {
        return kBannerPadTop + almost.lineHeight() + kLineGap + time.lineHeight() + kLineGap + few.lineHeight() +
               kBannerPadBottom;
    }
};

} // namespace

ChristmasTimeWarning::ChristmasTimeWarning(KioskController &kiosk, QWidget *parent) : QWidget(parent), kiosk_(kiosk)
{
    setObjectName(QStringLiteral("kiosk-time-warning"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the banner changes; the page under this full-size layer is left alone.
    const auto redraw = [this] { update(banner().toAlignedRect().adjusted(-2, -int(kBannerTop), 2, 2)); };
    // The rectangle is worked out anew at each signal, so it follows the current width. It reaches
    // 4 above the banner, up to y 0, because the snow cap is painted there and would otherwise
    // keep old pixels.
    connect(&kiosk_, &KioskController::changed, this, redraw);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, redraw);
}

// The translation decides whether the time or a word comes first, so the capital is set after the
// time has been filled in.
QString ChristmasTimeWarning::timeText() const
{
    return capitalizedFirst(
        l10n::tr(QStringLiteral("{time} left"), {{QStringLiteral("time"), KioskHeader::clock(kiosk_.timeLeft())}}));
}

// Both the redraw and the paint take their box from here, so the area updated and the area drawn
// stay the same. It depends on the widget's width alone and nothing has to be stored on a resize.
QRectF ChristmasTimeWarning::banner() const
{
    return {(width() - kWidth) / 2.0, kBannerTop, qreal(kWidth), BannerLines{}.height()};
}

void ChristmasTimeWarning::paintEvent(QPaintEvent *)
{
    const BannerLines lines;
    const QRectF box = banner();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ribbon shape is made for an origin at zero, hence the shift. The clip must be gone
    // before the cap is painted, or the snow above the banner's top edge would be cut away.
    painter.save();
    painter.translate(box.topLeft());
    painter.setClipPath(xmas::ribbonShape(box.size()));
    painter.fillRect(QRectF(QPointF(0, 0), box.size()), xmas::red);
    painter.restore();
    kBannerCap.paintOver(painter, box);
    qreal y = box.top() + kBannerPadTop;
    // Draws one centred line at y and moves y past it and the gap, so the order of the three calls
    // below is their order from top to bottom.
    const auto line = [&](const ui::TextStyle &style, const QString &text) {
        painter.setFont(style.font());
        painter.setPen(style.color);
        painter.drawText(QRectF(box.left(), y, box.width(), style.lineHeight()), Qt::AlignCenter, text);
        y += style.lineHeight() + kLineGap;
    };
    line(lines.almost, l10n::tr(QStringLiteral("Almost time")).toUpper());
    line(lines.time, timeText());
    line(lines.few, l10n::tr(QStringLiteral("A few more shots!")));
}

} // namespace lumivare
