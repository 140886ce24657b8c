/*
 * Builds a logo widget from two labels, the skin's wordmark and its tagline, stacked or set in a
 * row with a painted rule between them. The constructor creates the children and the layout once,
 * then refreshTexts() sets their styles, texts and visibility. It runs again on polish and on a
 * change of parent, because skin and theme are looked up from the widget's place in the tree. For
 * other changes the owner has to call it.
 */
#include "kiosk/skins/mirelo_wordmark.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/skins/mirelo_caps.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/long_press.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kStackGap = 0.14;
constexpr qreal kStackTagline = 0.15;
constexpr qreal kInlineTagline = 11;
constexpr int kInlineGap = 14;
constexpr qreal kRuleWidth = 1.5;
constexpr qreal kRuleHeight = 0.7;
constexpr qreal kRuleShare = 0.4;
constexpr int kTaglineWeight = 500;

QColor textAt(const QWidget *place)
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(place);
    return theme ? theme->colors.text : QColor(Qt::black);
}

class UprightRule : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor colour = textAt(this);
        colour.setAlphaF(kRuleShare);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(0, 0, kRuleWidth, height()), colour);
    }
};

} // namespace

MireloWordmark::MireloWordmark(qreal size, std::function<void()> longPress, bool inLine, QWidget *parent, Clock &clock)
    : QWidget(parent), size_(size), inLine_(inLine)
{
    setObjectName(QStringLiteral("kiosk-logo"));
    wordmark_ = new QLabel(this);
    wordmark_->setTextFormat(Qt::PlainText);
    tagline_ = new QLabel(this);
    tagline_->setTextFormat(Qt::PlainText);
    // The labels let mouse events through, so a press on the letters reaches this widget, which is
    // the one the long press is attached to.
    for (QLabel *label : {wordmark_, tagline_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QBoxLayout *items = nullptr;
    if (inLine) {
        items = new QHBoxLayout(this);
        items->setSpacing(kInlineGap);
        rule_ = new UprightRule(this);
        // At size 40 the rule's widget is 2 wide and 28 high. The paint fills only 1.5 of that
        // width, so antialiasing leaves the second column half covered.
        rule_->setFixedSize(int(std::ceil(kRuleWidth)), int(std::round(kRuleHeight * size)));
        items->addWidget(wordmark_, 0, Qt::AlignVCenter);
        items->addWidget(rule_, 0, Qt::AlignVCenter);
        items->addWidget(tagline_, 0, Qt::AlignVCenter);
    } else {
        items = new QVBoxLayout(this);
        items->setSpacing(int(std::round(kStackGap * size)));
        items->addWidget(wordmark_, 0, Qt::AlignHCenter);
        items->addWidget(tagline_, 0, Qt::AlignHCenter);
    }
    items->setContentsMargins(0, 0, 0, 0);
    if (longPress)
        new ui::LongPress(*this, std::move(longPress), clock);
    refreshTexts();
}

void MireloWordmark::refreshTexts()
{
    const KioskSkin skin = KioskSkinContext::skin(this);
    ui::TextStyle mark;
    mark.size = size_;
    mark.height = 1;
    mark.color = textAt(this);
    mark.family = skin.bodyFont.value_or(QString());
    mark = wordmarkStyle(skin, mark);
    ui::applyTextStyle(*wordmark_, mark);
    wordmark_->setFixedHeight(int(std::ceil(mark.lineHeight())));
    wordmark_->setText(wordmarkOf(this));
    ui::applyTextStyle(*tagline_, mireloCaps(this, inLine_ ? kInlineTagline : kStackTagline * size_, kTaglineWeight));
    tagline_->setText(skin.tagline ? brandText(this, *skin.tagline).toUpper() : QString());
    // The box layout skips hidden items together with their spacing, so a skin without a tagline
    // shows the wordmark alone, with no gap or rule beside it.
    tagline_->setVisible(skin.tagline.has_value());
    if (rule_)
        rule_->setVisible(skin.tagline.has_value());
}

bool MireloWordmark::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)
        refreshTexts();
    return QWidget::event(event);
}

} // namespace lumivare
