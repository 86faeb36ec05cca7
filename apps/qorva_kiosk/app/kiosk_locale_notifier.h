#pragma once

// The UI language of the kiosk: "fr_FR" (the default) or "ar_MA". A change notifier: it
// notifies when its value changes, and never after it is disposed.

#include "utils/qorva_change_notifier.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

class KioskLocaleNotifier : public qorva::QorvaChangeNotifier {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the locale notifier.")
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY changed)

public:
    static constexpr const char* french = "fr_FR";
    static constexpr const char* arabic = "ar_MA";

    explicit KioskLocaleNotifier(QString locale = QString::fromLatin1(french), QObject* parent = nullptr);

    const QString& locale() const { return _locale; }
    // The locale's language code is "ar".
    bool isArabic() const { return isArabicLocale(_locale); }
    // Notifies when the value differs from the current one.
    void setLocale(const QString& locale);

    static bool isArabicLocale(const QString& locale);
    // The locale a stored value selects: one that begins with "ar" (trimmed, any letter case)
    // selects "ar_MA", any other "fr_FR"; none for a missing or blank value.
    static std::optional<QString> localeFromStoredValue(const std::optional<QString>& value);

private:
    QString _locale;
};

} // namespace qorva
