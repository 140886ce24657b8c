#include "fakes/memory_credential_store.h"

namespace lumivare::testing {

struct MemoryCredentialStore::Hold {
    MemoryCredentialStore *store;
    bool await_ready() const noexcept { return !store->holding_; }
    void await_suspend(std::coroutine_handle<> handle) { store->held_.push_back(handle); }
    void await_resume() const noexcept {}
};

MemoryCredentialStore::~MemoryCredentialStore()
{
    // A test that ends with writes still held lets them finish, so no coroutine is left behind.
    holding_ = false;
    releaseWrites();
}

MemoryCredentialStore::Hold MemoryCredentialStore::waitIfHolding()
{
    return Hold{this};
}

void MemoryCredentialStore::releaseWrites()
{
    auto held = std::move(held_);
    held_.clear();
    for (auto handle : held)
        handle.resume();
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(const QString &name)
{
    ++reads_;
    if (unavailable_)
        throw CredentialStoreError(QStringLiteral("memory store: unavailable"));
    const auto it = items_.constFind(name);
    if (it == items_.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemoryCredentialStore::write(const QString &nameRef, const QString &valueRef)
{
    const QString name = nameRef; // the caller's texts may be gone once a held write goes on
    const QString value = valueRef;
    ++writes_;
    co_await waitIfHolding();
    if (unavailable_)
        throw CredentialStoreError(QStringLiteral("memory store: unavailable"));
    items_.insert(name, value);
}

QCoro::Task<> MemoryCredentialStore::remove(const QString &nameRef)
{
    const QString name = nameRef;
    ++writes_;
    co_await waitIfHolding();
    if (unavailable_)
        throw CredentialStoreError(QStringLiteral("memory store: unavailable"));
    items_.remove(name);
}

} // namespace lumivare::testing
