/*
 * The setters and key handlers share one path: a guard returns before any click or signal, then
 * the field changes and one signal tells the bindings. The dialog's texts are not stored but
 * looked up from the language flag at each read, so switching language needs nothing more than
 * that signal.
 */
#include "screens/chevalet_touch_picker_dialog_state.h"

#include "l10n/kiosk_strings.h"
#include "qorva_sound_cue.h"

namespace qorva {

using namespace Qt::StringLiterals;

ChevaletTouchPickerDialogState::ChevaletTouchPickerDialogState(QObject* parent) : QObject(parent) {}

void ChevaletTouchPickerDialogState::setIsArabic(bool value) {
    if (value == _isArabic)
        return;
    _isArabic = value;
    Q_EMIT changed();
}

void ChevaletTouchPickerDialogState::setWindowHeight(double height) {
    if (height == _windowHeight)
        return;
    _windowHeight = height;
    Q_EMIT changed();
}

void ChevaletTouchPickerDialogState::begin(const QString& initialNumber) {
    // No length or digit check: "12345" stays whole, and two backspaces are needed before
    // `_appendDigit` accepts a digit again.
    _buffer = initialNumber.trimmed();
    Q_EMIT changed();
}

void ChevaletTouchPickerDialogState::_appendDigit(const QString& digit) {
    // The size test comes first so that `digit[0]` is never read on an empty string; the range
    // also refuses "confirm" and Arabic-Indic digits.
    if (digit.size() != 1 || digit[0] < u'0' || digit[0] > u'9')
        return;
    if (_buffer.size() >= kMaxDigits)
        return;
    QorvaSoundCue::click();
    _buffer += digit;
    Q_EMIT changed();
}

void ChevaletTouchPickerDialogState::_backspace() {
    if (_buffer.isEmpty())
        return;
    QorvaSoundCue::click();
    _buffer.chop(1);
    Q_EMIT changed();
}

QString ChevaletTouchPickerDialogState::displayText() const {
    return _buffer.isEmpty() ? u"N° —"_s : _buffer;
}

QStringList ChevaletTouchPickerDialogState::keys() {
    return {u"1"_s, u"2"_s, u"3"_s, u"4"_s,         u"5"_s, u"6"_s,
            u"7"_s, u"8"_s, u"9"_s, u"backspace"_s, u"0"_s, u"confirm"_s};
}

QString ChevaletTouchPickerDialogState::title() const {
    return KioskStrings(_isArabic).chevaletDialogTitle();
}

QString ChevaletTouchPickerDialogState::subtitle() const {
    return KioskStrings(_isArabic).chevaletDialogSubtitle();
}

QString ChevaletTouchPickerDialogState::clearLabel() const {
    return KioskStrings(_isArabic).clearLabel();
}

QString ChevaletTouchPickerDialogState::cancelLabel() const {
    return KioskStrings(_isArabic).cancelLabel();
}

} // namespace qorva
