#pragma once

#include "cloud/credentials/credential_store.h"

#include <QMap>

#include <coroutine>
#include <vector>

namespace lumivare::testing {

// A credential store in memory, standing in for the Secret Service where a test needs to make
// it fail or to hold its writes back.
class MemoryCredentialStore final : public CredentialStore {
public:
    ~MemoryCredentialStore() override;

    QCoro::Task<std::optional<QString>> read(const QString &name) override;
    QCoro::Task<> write(const QString &name, const QString &value) override;
    QCoro::Task<> remove(const QString &name) override;

    // While unavailable every call fails with CredentialStoreError.
    void setUnavailable(bool unavailable) { unavailable_ = unavailable; }
    // While holding, writes and removals wait (unfinished) until releaseWrites.
    void setHolding(bool holding) { holding_ = holding; }
    // Lets every held write go on, in the order they came.
    void releaseWrites();
    int heldCount() const { return int(held_.size()); }

    const QMap<QString, QString> &items() const { return items_; }
    void put(const QString &name, const QString &value) { items_.insert(name, value); }
    int readCount() const { return reads_; }
    int writeCount() const { return writes_; }

private:
    struct Hold;
    Hold waitIfHolding();

    QMap<QString, QString> items_;
    std::vector<std::coroutine_handle<>> held_;
    bool unavailable_ = false;
    bool holding_ = false;
    int reads_ = 0;
    int writes_ = 0;
};

} // namespace lumivare::testing
