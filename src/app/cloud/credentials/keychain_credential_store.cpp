/*
 * Reads, writes and removes secrets by running one QtKeychain job per call and turning its end
 * into a coroutine result or a CredentialStoreError. Every call first passes checkUsable(), then
 * builds its job with makeJob(), awaits run() and checks the job's error. giveUp() records the
 * first failure in the shared State, which closes the store to later calls.
 */
#include "cloud/credentials/keychain_credential_store.h"

#include <QDebug>
#include <QLoggingCategory>

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace lumivare {

// Held by shared_ptr: each running call keeps its own reference, so a job that ends after the
// store is destroyed can still record its failure.
struct KeychainCredentialStore::State {
    QString service;
    std::optional<QString> failure;
};

namespace {

Q_LOGGING_CATEGORY(lcCredentials, "lumivare.credentials")

struct JobDeleter {
    // The awaiting coroutine may resume from inside the job's finished signal, so an immediate
    // delete would destroy the sender while it is still emitting.
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template <typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob(const QString &service, const QString &name)
{
    std::unique_ptr<JobType, JobDeleter> job(new JobType(service));
    // The job must outlive its finished signal, as the error and the text are read from it
    // afterwards; the unique_ptr owns it instead.
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // a plain file is no secure store
    job->setKey(name);
    return job;
}

// Starts the job (QtKeychain queues the start) and waits for its end.
QCoro::Task<> run(QKeychain::Job &job)
{
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

// Remembers the failure of a job so that the store is not asked again in this run.
[[noreturn]] void giveUp(std::optional<QString> &failure, const QKeychain::Job &job)
{
    const QString message = QStringLiteral("Secret Service: %1 (%2)").arg(job.errorString()).arg(int(job.error()));
    // Calls already waiting when the first one fails may fail too: each throws its own message,
    // but only the first is kept and logged.
    if (!failure) {
        failure = message;
        qCDebug(lcCredentials).noquote() << message;
    }
    throw CredentialStoreError(message);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : state_(std::make_shared<State>())
{
    state_->service = std::move(service);
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

std::optional<QString> KeychainCredentialStore::failure() const
{
    return state_->failure;
}

void KeychainCredentialStore::checkUsable() const
{
    if (state_->failure)
        throw CredentialStoreError(*state_->failure);
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(const QString &name)
{
    checkUsable();
    const auto state = state_;
    auto job = makeJob<QKeychain::ReadPasswordJob>(state->service, name);
    co_await run(*job);
    // A missing item is an ordinary answer and must not reach giveUp(), which would block the
    // store.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        giveUp(state->failure, *job);
    co_return job->textData();
}

QCoro::Task<> KeychainCredentialStore::write(const QString &name, const QString &value)
{
    checkUsable();
    const auto state = state_;
    auto job = makeJob<QKeychain::WritePasswordJob>(state->service, name);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        giveUp(state->failure, *job);
}

QCoro::Task<> KeychainCredentialStore::remove(const QString &name)
{
    checkUsable();
    const auto state = state_;
    auto job = makeJob<QKeychain::DeletePasswordJob>(state->service, name);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        giveUp(state->failure, *job);
}

} // namespace lumivare
