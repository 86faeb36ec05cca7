/*
 * Stores each preference as a small map of a type name and a value, and reads it back only when
 * the type name fits the getter. Setters change the QSettings object in memory, then go through
 * synced(), which writes the file and turns the outcome into the returned bool. Integers and
 * booleans are kept as text, so their getters parse it again and answer nothing when it does not
 * parse.
 */
#include "preferences_store.h"

#include <QVariantMap>

namespace qorva {

namespace {
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");

// Gives an invalid QVariant when the key is absent or the tag differs. A plain value stored
// without a tag converts to an empty map, whose type reads as an empty string and so matches no
// getter.
QVariant tagged(const QSettings& s, const QString& key, const char* type) {
    const QVariant raw = s.value(key);
    if (!raw.isValid())
        return {};
    const QVariantMap map = raw.toMap();
    if (map.value(kType).toString() != QLatin1String(type))
        return {};
    return map.value(kValue);
}
} // namespace

bool PreferencesStore::setStrings(const QList<std::pair<QString, QString>>& values) {
    bool written = true;
    // setString() stands left of && so that it runs even after an earlier failure; the other way
    // round, the first failure would skip the remaining values.
    for (const auto& [key, value] : values)
        written = setString(key, value) && written;
    return written;
}

SettingsPreferencesStore::SettingsPreferencesStore()
    : _settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Qorva"), QStringLiteral("QorvaKiosk"))) {}

SettingsPreferencesStore::SettingsPreferencesStore(const QString& iniPath)
    : _settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

bool SettingsPreferencesStore::synced() {
    _settings->sync();
    if (_settings->status() == QSettings::NoError)
        return true;
    // QSettings keeps its first error for the rest of its life, so every later write would
    // report a failure even once the disk takes it again. Start over with a new one on the same
    // file (the old one goes first: a QSettings made while another is open on the file shares
    // its state), so that the next write answers for itself.
    const QString file = _settings->fileName();
    _settings.reset();
    _settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    return false;
}

std::optional<QString> SettingsPreferencesStore::getString(const QString& key) const {
    const QVariant v = tagged(*_settings, key, "string");
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<qint64> SettingsPreferencesStore::getInt(const QString& key) const {
    const QVariant v = tagged(*_settings, key, "int");
    // Stays false for text that is not a whole number or does not fit in 64 bits, so such a value
    // reads as absent instead of 0.
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return v.isValid() && ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<bool> SettingsPreferencesStore::getBool(const QString& key) const {
    const QVariant v = tagged(*_settings, key, "bool");
    if (!v.isValid())
        return std::nullopt;
    const QString t = v.toString();
    if (t == u"true")
        return true;
    if (t == u"false")
        return false;
    return std::nullopt;
}

// Looks at the key alone, not at its tag, so it can be true while a typed getter answers nothing.
bool SettingsPreferencesStore::contains(const QString& key) const {
    return _settings->contains(key);
}

bool SettingsPreferencesStore::setString(const QString& key, const QString& value) {
    return setStrings({{key, value}});
}

bool SettingsPreferencesStore::setStrings(const QList<std::pair<QString, QString>>& values) {
    // All values are set in memory before the single sync; when a key occurs twice, the later
    // value wins.
    for (const auto& [key, value] : values)
        _settings->setValue(key, QVariantMap{{kType, QStringLiteral("string")}, {kValue, value}});
    return synced();
}

bool SettingsPreferencesStore::setInt(const QString& key, qint64 value) {
    // 42 is stored as type "int" with the value "42".
    _settings->setValue(key, QVariantMap{{kType, QStringLiteral("int")}, {kValue, QString::number(value)}});
    return synced();
}

bool SettingsPreferencesStore::setBool(const QString& key, bool value) {
    _settings->setValue(key, QVariantMap{{kType, QStringLiteral("bool")},
                                         {kValue, value ? QStringLiteral("true") : QStringLiteral("false")}});
    return synced();
}

bool SettingsPreferencesStore::remove(const QString& key) {
    _settings->remove(key);
    return synced();
}

} // namespace qorva
