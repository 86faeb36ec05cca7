#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace qorva {

// The platform's protected store for one secret, the lease token. Operations are asynchronous;
// `read` answers nullopt when nothing is stored and throws nothing: a failure is reported
// through `lastError` and an empty answer.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual QCoro::Task<std::optional<QString>> read() = 0;
    virtual QCoro::Task<bool> write(QString secret) = 0;
    virtual QCoro::Task<bool> remove() = 0;
    virtual QString lastError() const = 0;
};

// The desktop keychain through qtkeychain (Keychain on macOS, Secret Service on Linux).
class KeychainCredentialStore final : public CredentialStore {
public:
    KeychainCredentialStore(QString service, QString key);
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<bool> write(QString secret) override;
    QCoro::Task<bool> remove() override;
    QString lastError() const override { return _lastError; }

private:
    QString _service;
    QString _key;
    QString _lastError;
};

// In memory, for tests and for a machine without a keychain service.
class MemoryCredentialStore final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<bool> write(QString secret) override;
    QCoro::Task<bool> remove() override;
    QString lastError() const override { return {}; }

    const std::optional<QString>& stored() const { return _secret; }
    void setStored(std::optional<QString> secret) { _secret = std::move(secret); }

private:
    std::optional<QString> _secret;
};

} // namespace qorva
