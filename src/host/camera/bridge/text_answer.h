#pragma once

#include "channel/method_channel.h"
#include "host/camera/completions.h"

#include <QString>

#include <memory>

namespace lumivare::host {

// The answer of a camera method that completes later: null for none, else the text. Copies share
// the one answer; when the last copy goes away unanswered (the tether or capture that was to
// answer is gone), the call is answered with the fallback text, so the App never waits for ever.
class TextAnswer {
public:
    TextAnswer(channel::MethodResult result, QString fallback);

    void operator()(ErrorText error) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace lumivare::host
