/*
 * Shares one pending method result among copies through a common state, which answers on the first
 * call or, failing that, on its own destruction.
 */
#include "host/camera/bridge/text_answer.h"

namespace lumivare::host {

struct TextAnswer::State {
    State(channel::MethodResult r, QString f) : result(std::move(r)), fallback(std::move(f)) {}
    State(const State &) = delete;
    State &operator=(const State &) = delete;

    channel::MethodResult result;
    QString fallback;
    bool answered = false;

    void answer(const ErrorText &error)
    {
        // The first answer wins; later calls do nothing.
        if (answered)
            return;
        answered = true;
        result.success(error ? QVariant(*error) : QVariant());
    }

    // Has no effect when an answer was already given.
    ~State() { answer(fallback); }
};

TextAnswer::TextAnswer(channel::MethodResult result, QString fallback)
    : state_(std::make_shared<State>(std::move(result), std::move(fallback)))
{
}

void TextAnswer::operator()(ErrorText error) const
{
    state_->answer(error);
}

} // namespace lumivare::host
