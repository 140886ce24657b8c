#include "kiosk/settings/secret_item.h"

#include "base/errors.h"

#include <vector>

namespace lumivare {

struct SecretItem::State {
    CredentialStore *store = nullptr;
    QString name;
    std::optional<QString> held;   // what the store holds ("" for no item); none while unknown
    std::optional<QString> wanted; // the next value to write
    std::vector<Written> waiting;  // callers of the wanted value
    bool running = false;
    bool alive = true; // cleared when the item goes; a running drain then stops
};

SecretItem::SecretItem(CredentialStore &store, QString name) : state_(std::make_shared<State>())
{
    state_->store = &store;
    state_->name = std::move(name);
}

SecretItem::~SecretItem()
{
    state_->alive = false;
}

QCoro::Task<std::optional<QString>> SecretItem::read()
{
    const auto state = state_;
    const std::optional<QString> value = co_await state->store->read(state->name);
    if (!state->running)
        state->held = value.value_or(QString());
    co_return value;
}

void SecretItem::store(const QString &value, Written written)
{
    state_->wanted = value;
    if (written)
        state_->waiting.push_back(std::move(written));
    if (!state_->running)
        drain(state_);
}

QCoro::Task<> SecretItem::drain(std::shared_ptr<State> state)
{
    state->running = true;
    while (state->alive && state->wanted) {
        const QString value = *std::exchange(state->wanted, std::nullopt);
        auto callers = std::exchange(state->waiting, {});
        std::optional<QString> error;
        if (state->held != value) {
            try {
                if (value.isEmpty())
                    co_await state->store->remove(state->name);
                else
                    co_await state->store->write(state->name, value);
                state->held = value;
            } catch (const std::exception &e) {
                state->held.reset(); // the store may hold either value now
                error = errorText(e);
            }
        }
        if (!state->alive)
            break;
        for (const auto &caller : callers)
            caller(error);
    }
    state->running = false;
}

} // namespace lumivare
