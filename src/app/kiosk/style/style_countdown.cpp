/*
 * Shows a label above a row of segments for picking a countdown and passes a segment click on as
 * chosen. State comes in through showState, which rewrites the texts, the selection and the
 * enabled state, and restyles only when the remote flag flips. Theme changes reach restyle through
 * changeEvent.
 */
#include "kiosk/style/style_countdown.h"

#include "kiosk/style/segmented_choice.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kFallbackSeconds = 5;

} // namespace

const QList<int> &StyleCountdown::choices()
{
    static const QList<int> seconds = {0, 3, 5, 10};
    return seconds;
}

int StyleCountdown::shownChoice(int storedSeconds)
{
    // A stored 7 is not on offer, so the 5 segment is shown; a stored 0 is on offer and selects
    // Off. Only the display falls back, the stored number is not written.
    return choices().contains(storedSeconds) ? storedSeconds : kFallbackSeconds;
}

StyleCountdown::StyleCountdown(QWidget *parent)
    : QWidget(parent), label_(new QLabel(this)), choice_(new SegmentedChoice(this))
{
    label_->setWordWrap(true);
    choice_->setObjectName(QStringLiteral("style-countdown"));
    // The seconds double as the segment's key: showState uses the same numbers to set texts and
    // the selection.
    for (int seconds : choices())
        choice_->addSegment(seconds, QStringLiteral("style-countdown-%1").arg(seconds));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(label_);
    column->addWidget(choice_, 0, Qt::AlignLeft);

    connect(choice_, &SegmentedChoice::chosenClicked, this, &StyleCountdown::chosen);
    showState(kFallbackSeconds, false);
    // remote_ starts false, so the showState call above saw no change and did not style anything;
    // the first styling is done here.
    restyle();
}

void StyleCountdown::showState(int storedSeconds, bool remoteShutter)
{
    // Compared before remote_ is overwritten, and acted on only at the end, because restyle reads
    // remote_ to pick the label's colour.
    const bool colourChanged = remote_ != remoteShutter;
    remote_ = remoteShutter;
    label_->setText(remoteShutter ? l10n::tr(QStringLiteral("Countdown (off with a remote)"))
                                  : l10n::tr(QStringLiteral("Countdown")));
    for (int seconds : choices()) {
        const QString text = seconds == 0 ? l10n::tr(QStringLiteral("Off"))
                                          : l10n::tr(QStringLiteral("{n} s"), {{QStringLiteral("n"), seconds}});
        choice_->setSegmentText(seconds, text);
    }
    choice_->setChosen(shownChoice(storedSeconds));
    choice_->setEnabled(!remoteShutter);
    if (colourChanged)
        restyle();
}

void StyleCountdown::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void StyleCountdown::restyle()
{
    // Setting fonts and palettes below sends style events of their own.
    if (restyling_)
        return;
    restyling_ = true;
    TextStyle label = StudioTheme::text(this).bodyMedium;
    label.weight = 500;
    const StudioColors &colors = StudioTheme::colors(this);
    label.color = remote_ ? colors.textMuted : colors.text;
    applyTextStyle(*label_, label);
    restyling_ = false;
}

} // namespace lumivare::ui
