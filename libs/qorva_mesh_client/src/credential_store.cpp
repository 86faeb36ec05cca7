/*
 * Keeps one secret, either in the system keychain under a service and key or only in memory. Each
 * keychain call starts a job, suspends until it has finished and then records the outcome in
 * _lastError, which is empty after a success.
 */
#include "credential_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace qorva {

KeychainCredentialStore::KeychainCredentialStore(QString service, QString key)
    : _service(std::move(service)), _key(std::move(key)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read() {
    auto* job = new QKeychain::ReadPasswordJob(_service);
    // The job deletes itself once it has finished, so its results must be read straight after
    // resuming, with no further wait in between.
    job->setAutoDelete(true);
    job->setKey(_key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // A missing entry is a normal answer, not a failure. Both give an empty result, and only
    // _lastError tells them apart.
    if (job->error() == QKeychain::EntryNotFound) {
        _lastError.clear();
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        _lastError = job->errorString();
        co_return std::nullopt;
    }
    _lastError.clear();
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(QString secret) {
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setAutoDelete(true);
    job->setKey(_key);
    job->setTextData(secret);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    _lastError = job->error() == QKeychain::NoError ? QString() : job->errorString();
    co_return job->error() == QKeychain::NoError;
}

QCoro::Task<bool> KeychainCredentialStore::remove() {
    auto* job = new QKeychain::DeletePasswordJob(_service);
    job->setAutoDelete(true);
    job->setKey(_key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // Removing an entry that does not exist counts as success, so the call can be repeated.
    const bool ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    _lastError = ok ? QString() : job->errorString();
    co_return ok;
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read() {
    // A copy: returning the member itself would move the secret out of the store.
    co_return std::optional<QString>(_secret);
}

QCoro::Task<bool> MemoryCredentialStore::write(QString secret) {
    _secret = std::move(secret);
    co_return true;
}

QCoro::Task<bool> MemoryCredentialStore::remove() {
    _secret.reset();
    co_return true;
}

} // namespace qorva
