#pragma once

#include <QList>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace qorva {

// The key-value preferences of the kiosk: strings, integers and booleans. A value stored
// under a key with another type reads as absent from the typed getters. Writers answer true
// only once the change is on disk.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual bool contains(const QString& key) const = 0;

    virtual bool setString(const QString& key, const QString& value) = 0;
    virtual bool setInt(const QString& key, qint64 value) = 0;
    virtual bool setBool(const QString& key, bool value) = 0;
    virtual bool remove(const QString& key) = 0;

    // Several strings at once, in order: true only once all of them are on disk. The store may
    // write them in one go; by default each is a setString() of its own, all attempted.
    virtual bool setStrings(const QList<std::pair<QString, QString>>& values);
};

// Preferences kept by QSettings in an INI file. Values are tagged with their type so an integer
// is never read back as a string or the other way round.
class SettingsPreferencesStore final : public PreferencesStore {
public:
    // The application's own settings file.
    SettingsPreferencesStore();
    // A settings file at an explicit path (tests use a temporary file).
    explicit SettingsPreferencesStore(const QString& iniPath);

    std::optional<QString> getString(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<bool> getBool(const QString& key) const override;
    bool contains(const QString& key) const override;
    bool setString(const QString& key, const QString& value) override;
    bool setInt(const QString& key, qint64 value) override;
    bool setBool(const QString& key, bool value) override;
    bool remove(const QString& key) override;
    // One write of the file for all of them.
    bool setStrings(const QList<std::pair<QString, QString>>& values) override;

    QString fileName() const { return _settings->fileName(); }

private:
    bool synced();
    std::unique_ptr<QSettings> _settings;
};

} // namespace qorva
