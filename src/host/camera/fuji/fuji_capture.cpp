// The Fujifilm tether's remote capture: priority mode around the shot, focus, shutter, and the
// wait for the camera to report the new object.
#include "host/camera/fuji/fuji_codes.h"
#include "host/camera/fuji/fuji_tether.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

// Takes the shutter first; when begin refuses, nothing is sent. A running live view is paused
// around the shot, otherwise the shot starts directly.
void FujiTether::trigger(ErrorCompletion completion)
{
    if (!shutter_.begin(std::move(completion)))
        return;
    if (liveView_.active() && !liveView_.suspended()) {
        std::weak_ptr<char> alive = alive_;
        liveView_.suspendAround([this, alive](std::function<void()> resume) {
            // The token is tested first, because stopped_ and shutter_ are members and may only be
            // read while the tether exists. With no shot left to take, live view is resumed at
            // once.
            if (alive.expired() || stopped_ || !shutter_.running()) {
                resume();
                return;
            }
            shoot(std::move(resume));
        });
        return;
    }
    // No live view to pause, so shoot gets an empty resume and tests it before calling.
    if (shutter_.running())
        shoot(nullptr);
}

// Order of a shot: priority to the computer, focus, shutter, wait for the change, priority
// restored, shutter finished, live view resumed.
void FujiTether::shoot(Continue resume)
{
    std::weak_ptr<char> alive = alive_;
    withPriorityMode([this, alive, resume](Done done) {
        focusAndShoot([this, alive, done, resume](ErrorText error) {
            // done also runs after a failed focus or shutter step, so the priority mode is put
            // back in those cases too. The error is carried through and reported only afterwards.
            done([this, alive, error, resume] {
                if (alive.expired() || stopped_)
                    return;
                // Set after failed shots as well, and before finish, so that anything started by
                // the shot's completion already sees it.
                listNext_ = true;
                shutter_.finish(error);
                // Comes after finish, so the shot is closed before live view starts again.
                if (resume)
                    resume();
            });
        });
    });
}

// Runs body with the priority mode set to the computer and hands it a done function. body must
// call done when its work is over; done restores the earlier mode and then runs the step it was
// given.
void FujiTether::withPriorityMode(Body body)
{
    if (!props_.contains(fuji::PriorityMode)) {
        // Without the property there is nothing to set or restore, so done just runs the next
        // step.
        body([](Continue next) { next(); });
        return;
    }
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetDevicePropValue, {fuji::PriorityMode}, std::nullopt,
               [this, alive, body = std::move(body)](quint16 code, QByteArray data) {
                   if (alive.expired() || stopped_)
                       return;
                   // A failed or short read counts as mode 1. With 1 the camera gets 2 before the
                   // shot and 1 after it.
                   const quint16 prior = code == ptp::ResponseOK && data.size() >= 2 ? ptp::le16(data, 0) : 1;
                   setProp(fuji::PriorityMode, fuji::PriorityComputer, [this, alive, prior, body](quint16 set) {
                       if (set != ptp::ResponseOK)
                           log(QStringLiteral("Fujifilm PriorityMode -> ") + ptp::hex(set)); // the shot runs anyway
                       body([this, alive, prior](Continue next) {
                           // The computer had priority before the shot, so it keeps it and no
                           // restore is sent.
                           if (prior == fuji::PriorityComputer) {
                               next();
                               return;
                           }
                           if (alive.expired() || stopped_)
                               return;
                           setProp(fuji::PriorityMode, prior, [this, next](quint16 restored) {
                               // A failed restore is only logged; next still runs, so the result
                               // of the shot does not change.
                               if (restored != ptp::ResponseOK)
                                   log(QStringLiteral("Fujifilm PriorityMode restore -> ") + ptp::hex(restored));
                               next();
                           });
                       });
                   });
               });
}

// Each step starts in the completion of the one before, and completion gets the first error met.
void FujiTether::focusAndShoot(ErrorCompletion completion)
{
    action(fuji::ControlFocus, [this, completion](ErrorText focused) {
        if (focused) {
            completion(QStringLiteral("Fujifilm focus: ") + *focused);
            return;
        }
        // The time is taken once here and passed along, so the limit covers the whole wait and not
        // each single ask.
        waitForFocus(clock_.now(), [this, completion](std::optional<quint16> status) {
            if (!status) {
                completion(QStringLiteral("Fujifilm AFStatus could not be read"));
                return;
            }
            if (*status == fuji::AFFailed) {
                // The camera is told to give up the failed focus first. Whatever it answers, the
                // error handed on is the focus failure.
                action(fuji::ControlFocusFailed,
                       [completion](ErrorText) { completion(QStringLiteral("Fujifilm could not focus")); });
                return;
            }
            // Any other status, also "still focusing" once the wait ran out, goes on to the shot.
            action(fuji::ControlShoot, [this, completion](ErrorText shot) {
                if (shot) {
                    completion(QStringLiteral("Fujifilm shutter: ") + *shot);
                    return;
                }
                // waitForChange has no error to give: once the shutter command is accepted, the
                // shot counts as taken.
                waitForChange(clock_.now(), [completion] { completion(std::nullopt); });
            });
        });
    });
}

// Two commands make one action: the value written to 0xD208 selects what the next InitiateCapture
// does. For focus, 0x0200 is written and InitiateCapture follows only after the write was answered
// with OK.
void FujiTether::action(quint16 control, ErrorCompletion completion)
{
    setProp(fuji::CaptureControl, control, [this, completion](quint16 set) {
        if (set != ptp::ResponseOK) {
            completion(QStringLiteral("set 0xD208 -> ") + ptp::hex(set));
            return;
        }
        std::weak_ptr<char> alive = alive_;
        ptp_->send(ptp::InitiateCapture, {0, 0}, std::nullopt, [this, alive, completion](quint16 code, QByteArray) {
            if (alive.expired() || stopped_)
                return;
            if (code != ptp::ResponseOK)
                completion(QStringLiteral("InitiateCapture -> ") + ptp::hex(code));
            else
                completion(std::nullopt);
        });
    });
}

// Every step of a capture answers only while the tether is there and not stopped, so nothing is
// sent to the camera once it has gone.
void FujiTether::setProp(quint16 property, quint16 value, CodeCompletion completion)
{
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::SetDevicePropValue, {property}, ptp::le16Bytes(value),
               [this, alive, completion = std::move(completion)](quint16 code, QByteArray) {
                   // After a stop the completion is not called at all, so the whole chain ends
                   // here without further commands.
                   if (!alive.expired() && !stopped_)
                       completion(code);
               });
}

void FujiTether::waitForFocus(QDateTime since, std::function<void(std::optional<quint16>)> completion)
{
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetDevicePropValue, {fuji::AFStatus}, std::nullopt,
               [this, alive, since, completion = std::move(completion)](quint16 code, QByteArray data) {
                   if (alive.expired() || stopped_)
                       return;
                   // le16 needs two bytes. None tells the caller that the status is unknown, as
                   // opposed to a status that says focus failed.
                   if (code != ptp::ResponseOK || data.size() < 2) {
                       completion(std::nullopt);
                       return;
                   }
                   const quint16 status = ptp::le16(data, 0);
                   // Once the limit has passed, "still focusing" is handed on like any other
                   // status, and the caller shoots. The limit is looked at only when an answer
                   // arrives, so the wait can run somewhat over.
                   if (status == fuji::AFFocusing && Milliseconds(since.msecsTo(clock_.now())) < kFocusLimit) {
                       queue_.after(kFocusPoll, [this, alive, since, completion] {
                           // Tested again because the tether can stop during the pause.
                           if (!alive.expired() && !stopped_)
                               waitForFocus(since, completion);
                       });
                       return;
                   }
                   completion(status);
               });
}

// Polls the change list until its count is not zero. Only the two count bytes are looked at here;
// the entries are not read.
void FujiTether::waitForChange(QDateTime since, std::function<void()> completion)
{
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetDevicePropValue, {fuji::ChangeList}, std::nullopt,
               [this, alive, since, completion = std::move(completion)](quint16 code, QByteArray data) {
                   if (alive.expired() || stopped_)
                       return;
                   // Any other error ends the wait, as asking again is not expected to help; the
                   // shot still succeeds.
                   if (code != ptp::ResponseOK && code != ptp::ResponseDeviceBusy) {
                       log(QStringLiteral("Fujifilm 0xD212 -> ") + ptp::hex(code));
                       completion();
                       return;
                   }
                   // Busy counts as no change yet.
                   if (code == ptp::ResponseOK && data.size() >= 2 && ptp::le16(data, 0) != 0) {
                       completion();
                       return;
                   }
                   // Tested after the change itself, so a change reported in a late answer still
                   // counts, and the list is read at least once.
                   if (Milliseconds(since.msecsTo(clock_.now())) >= kChangeLimit) {
                       log(QStringLiteral("Fujifilm: no change reported after the shot")); // still a shot
                       completion();
                       return;
                   }
                   queue_.after(kChangePoll, [this, alive, since, completion] {
                       if (!alive.expired() && !stopped_)
                           waitForChange(since, completion);
                   });
               });
}

} // namespace lumivare::host
