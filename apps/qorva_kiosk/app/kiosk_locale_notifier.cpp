/*
 * Holds the kiosk's current language and maps free-form stored text onto one of the two supported
 * locales.
 */
#include "kiosk_locale_notifier.h"

#include <optional>

namespace qorva {

KioskLocaleNotifier::KioskLocaleNotifier(QString locale, QObject* parent)
    : QorvaChangeNotifier(parent), _locale(std::move(locale)) {}

void KioskLocaleNotifier::setLocale(const QString& locale) {
    if (_disposed || locale == _locale)
        return;
    _locale = locale;
    _safeNotifyListeners();
}

bool KioskLocaleNotifier::isArabicLocale(const QString& locale) {
    // Cuts at the first underscore, then at the first hyphen: "ar_MA", "AR-ma" and "ar" all match,
    // while "arz" does not.
    return locale.section(u'_', 0, 0).section(u'-', 0, 0).compare(u"ar", Qt::CaseInsensitive) == 0;
}

std::optional<QString> KioskLocaleNotifier::localeFromStoredValue(const std::optional<QString>& value) {
    if (!value)
        return std::nullopt;
    const QString text = value->trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(text.startsWith(u"ar") ? arabic : french);
}

} // namespace qorva
