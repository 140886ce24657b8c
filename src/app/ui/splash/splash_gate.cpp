/*
 * Holds the splash until two independent events have happened, the end of the start and the end of
 * the logo animation, then fades to the application. startEnded and the logo's finished signal
 * both lead to settle, which acts on whichever comes second. On success showApp builds the next
 * screen and runs the fade, and fadeEnded removes the splash. On failure settle hands the error to
 * the splash and stops there.
 */
#include "ui/splash/splash_gate.h"

#include "base/errors.h"
#include "l10n/language.h"
#include "platform/desktop_animation.h"
#include "ui/splash/clock_animation.h"
#include "ui/splash/splash_view.h"

#include <QEasingCurve>
#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

// The standard ease-in and ease-out curves.
QEasingCurve cubicBezier(QPointF c1, QPointF c2)
{
    // A segment begins where the curve stands, at (0,0), and ends at (1,1), so only the two
    // control points vary.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

} // namespace

SplashGate::SplashGate(QFuture<void> start, NextScreen next, Clock &clock, DesktopAnimation *desktop, QWidget *parent)
    : QWidget(parent), start_(std::move(start)), next_(std::move(next)), clock_(clock), desktop_(desktop),
      stack_(new QStackedLayout(this)), splash_(new Splash(this)), logo_(new ClockAnimation(clock, kLogoDuration, this))
{
    setObjectName(QStringLiteral("splash-gate"));
    stack_->setStackingMode(QStackedLayout::StackAll);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(splash_);

    // splash_ is a QPointer that turns null once fadeEnded deletes the splash, hence the test here
    // and in the language handler.
    connect(logo_, &ClockAnimation::valueChanged, this, [this](qreal value) {
        if (splash_)
            splash_->setProgress(value);
    });
    connect(logo_, &ClockAnimation::finished, this, &SplashGate::settle);
    if (desktop_)
        connect(desktop_, &DesktopAnimation::changed, this, [this] {
            if (!desktop_->animationsEnabled() && logo_->isRunning())
                logo_->jumpToEnd();
        });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, [this] {
        if (splash_)
            splash_->retranslate();
    });

    // Connected before setFuture, so that the signal isn't missed when the future has already
    // finished.
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, &SplashGate::startEnded);
    watcher->setFuture(start_);
}

qreal SplashGate::logoProgress() const
{
    return logo_->value();
}

void SplashGate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again after each hide; the logo must start only at the first.
    if (shown_)
        return;
    shown_ = true;
    if (desktop_ && !desktop_->animationsEnabled())
        logo_->jumpToEnd();
    else
        logo_->forward();
}

void SplashGate::startEnded()
{
    if (startDone_)
        return;
    startDone_ = true;
    try {
        start_.waitForFinished(); // finished already; rethrows the start's failure
    } catch (...) {
        startError_ = errorText(std::current_exception(), QString());
    }
    settle();
}

// startError_ is held back until the logo has ended, so error() stays empty while the animation
// runs. The ready_ and error_ tests make the outcome final.
void SplashGate::settle()
{
    // The outcome counts only once both the start and the animation have ended.
    if (!startDone_ || !logo_->isFinished() || ready_ || error_)
        return;
    if (startError_) {
        error_ = startError_;
        if (splash_)
            splash_->setError(error_);
        return;
    }
    ready_ = true;
    showApp();
}

void SplashGate::showApp()
{
    app_ = new QWidget(this);
    app_->setObjectName(QStringLiteral("app"));
    auto *layout = new QVBoxLayout(app_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Moved out and cleared, so the builder and what it captured are released when this method
    // returns.
    NextScreen next = std::move(next_);
    next_ = nullptr;
    if (QWidget *screen = next(app_))
        layout->addWidget(screen);

    appOpacity_ = new QGraphicsOpacityEffect(app_);
    app_->setGraphicsEffect(appOpacity_);
    splashOpacity_ = new QGraphicsOpacityEffect(splash_);
    splash_->setGraphicsEffect(splashOpacity_);
    stack_->addWidget(app_);
    stack_->setCurrentWidget(app_);
    app_->raise();

    fade_ = new ClockAnimation(clock_, kFadeDuration, this);
    // Connected before forward(), which emits 0 at once and so makes the app transparent before
    // the first fade frame.
    connect(fade_, &ClockAnimation::valueChanged, this, &SplashGate::fadeTo);
    connect(fade_, &ClockAnimation::finished, this, &SplashGate::fadeEnded);
    fade_->forward();
}

void SplashGate::fadeTo(qreal progress)
{
    static const QEasingCurve easeIn = cubicBezier(QPointF(0.42, 0), QPointF(1, 1));
    static const QEasingCurve easeOut = cubicBezier(QPointF(0, 0), QPointF(0.58, 1));
    // The two curves mirror each other, so the opacities add up to 1. They cross at 0.5 each at a
    // progress of about 0.34.
    if (appOpacity_)
        appOpacity_->setOpacity(easeOut.valueForProgress(progress));
    if (splashOpacity_)
        splashOpacity_->setOpacity(easeIn.valueForProgress(1 - progress));
}

void SplashGate::fadeEnded()
{
    // Deleting the splash deletes its effect too, so the raw pointer has to be cleared.
    delete splash_.data();
    splashOpacity_ = nullptr;
    app_->setGraphicsEffect(nullptr); // deletes the effect; the screen paints directly again
    appOpacity_ = nullptr;
}

} // namespace lumivare::ui
