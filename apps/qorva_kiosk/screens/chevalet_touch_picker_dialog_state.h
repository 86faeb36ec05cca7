#pragma once

// The table-tent keypad's state: the digits typed so far, at most 4 from the keypad, and the
// sizes and texts of the dialog. `begin` takes the number held when the dialog opens; only the
// digit keys and backspace change the digits afterwards, each with a click, and a refused key
// plays nothing. `changed()` is the NOTIFY of every property.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class ChevaletTouchPickerDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY changed)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)

    Q_PROPERTY(QString buffer READ buffer NOTIFY changed)
    Q_PROPERTY(bool hasDigits READ hasDigits NOTIFY changed)
    // The digits, or "N° —" while there are none.
    Q_PROPERTY(QString displayText READ displayText NOTIFY changed)
    // The keys from the top left, row by row: "1" to "9", then "backspace", "0", "confirm".
    Q_PROPERTY(QStringList keys READ keys CONSTANT)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString clearLabel READ clearLabel NOTIFY changed)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)

    // Short: a window lower than 480.
    Q_PROPERTY(bool isShort READ isShort NOTIFY changed)
    Q_PROPERTY(bool showIllustration READ showIllustration NOTIFY changed)
    Q_PROPERTY(bool showSubtitle READ showSubtitle NOTIFY changed)
    Q_PROPERTY(double titleSize READ titleSize NOTIFY changed)
    Q_PROPERTY(double displayHeight READ displayHeight NOTIFY changed)
    Q_PROPERTY(double displayFontSize READ displayFontSize NOTIFY changed)
    Q_PROPERTY(double displayBorderWidth READ displayBorderWidth NOTIFY changed)
    Q_PROPERTY(double keyHeight READ keyHeight NOTIFY changed)
    Q_PROPERTY(double columnMaxWidth READ columnMaxWidth CONSTANT)
    Q_PROPERTY(double displayMaxWidth READ displayMaxWidth CONSTANT)
    Q_PROPERTY(double keypadMaxWidth READ keypadMaxWidth CONSTANT)
    Q_PROPERTY(double keySpacing READ keySpacing CONSTANT)

public:
    static constexpr int kMaxDigits = 4;
    static constexpr double kColumnMaxWidth = 390;
    static constexpr double kDisplayMaxWidth = 220;
    static constexpr double kKeypadMaxWidth = 286;
    static constexpr double kKeySpacing = 10;

    explicit ChevaletTouchPickerDialogState(QObject* parent = nullptr);

    bool isArabic() const { return _isArabic; }
    void setIsArabic(bool value);
    double windowHeight() const { return _windowHeight; }
    void setWindowHeight(double height);

    // A new opening of the dialog: the digits become `initialNumber` trimmed, shown whole even
    // when longer than the keypad allows.
    Q_INVOKABLE void begin(const QString& initialNumber);
    // One ASCII digit "0".."9": appended, with a click, while fewer than 4 are typed; anything
    // else, or a fifth digit, changes nothing and plays nothing.
    Q_INVOKABLE void _appendDigit(const QString& digit);
    // Removes the last digit, with a click; nothing on an empty display.
    Q_INVOKABLE void _backspace();

    const QString& buffer() const { return _buffer; }
    bool hasDigits() const { return !_buffer.isEmpty(); }
    QString displayText() const;
    static QStringList keys();

    QString title() const;
    QString subtitle() const;
    QString clearLabel() const;
    QString cancelLabel() const;

    bool isShort() const { return _windowHeight < 480; }
    bool showIllustration() const { return !isShort(); }
    bool showSubtitle() const { return !isShort(); }
    double titleSize() const { return isShort() ? 18 : 22; }
    double displayHeight() const { return isShort() ? 46 : 62; }
    double displayFontSize() const { return isShort() ? 22 : 30; }
    double displayBorderWidth() const { return hasDigits() ? 1.8 : 1.2; }
    double keyHeight() const { return isShort() ? 44 : 58; }
    static double columnMaxWidth() { return kColumnMaxWidth; }
    static double displayMaxWidth() { return kDisplayMaxWidth; }
    static double keypadMaxWidth() { return kKeypadMaxWidth; }
    static double keySpacing() { return kKeySpacing; }

Q_SIGNALS:
    void changed();

private:
    bool _isArabic = false;
    double _windowHeight = 0;
    QString _buffer;
};

} // namespace qorva
