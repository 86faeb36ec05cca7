#pragma once

// What the success ticket shows of the last accepted order: the order number as the ticket
// writes it, the bar pattern's text or the card confirmation, the table-tent pill, the seconds
// left before the kiosk starts over and the sizes of the window's layout. It reads the flow
// controller at every notification and keeps nothing of its own. A tick of the countdown
// notifies `countdownChanged()` alone (the seconds, the ring and its sentence); every other
// property has `changed()`.

#include "controllers/kiosk_flow_controller.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskSuccessViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Inputs.
    Q_PROPERTY(qorva::KioskFlowController* controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY changed)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)

    // The order.
    Q_PROPERTY(QString orderDisplay READ orderDisplay NOTIFY changed)
    Q_PROPERTY(bool isCounterPayment READ isCounterPayment NOTIFY changed)
    Q_PROPERTY(QString barcodeText READ barcodeText NOTIFY changed)
    Q_PROPERTY(bool showBarcode READ showBarcode NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool hasTent READ hasTent NOTIFY changed)
    Q_PROPERTY(QString tentText READ tentText NOTIFY changed)
    Q_PROPERTY(int seconds READ seconds NOTIFY countdownChanged)
    Q_PROPERTY(double countdownProgress READ countdownProgress NOTIFY countdownChanged)

    // Texts.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString numberLabel READ numberLabel NOTIFY changed)
    Q_PROPERTY(QString cardBlockText READ cardBlockText NOTIFY changed)
    Q_PROPERTY(QString scanNote READ scanNote NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    Q_PROPERTY(QString newOrderLabel READ newOrderLabel NOTIFY changed)

    // Layout: narrow below 600 wide, short below 520 high.
    Q_PROPERTY(bool narrow READ narrow NOTIFY changed)
    Q_PROPERTY(bool isShort READ isShort NOTIFY changed)
    Q_PROPERTY(double marginX READ marginX NOTIFY changed)
    Q_PROPERTY(double marginY READ marginY NOTIFY changed)
    Q_PROPERTY(double badgeOuter READ badgeOuter NOTIFY changed)
    Q_PROPERTY(double badgeInner READ badgeInner NOTIFY changed)
    Q_PROPERTY(double badgeIcon READ badgeIcon NOTIFY changed)
    Q_PROPERTY(double titleSize READ titleSize NOTIFY changed)
    Q_PROPERTY(double subtitleSize READ subtitleSize NOTIFY changed)
    Q_PROPERTY(double orderNumberSize READ orderNumberSize NOTIFY changed)
    Q_PROPERTY(bool newOrderFullWidth READ narrow NOTIFY changed)
    Q_PROPERTY(double numberLabelSpacing READ numberLabelSpacing NOTIFY changed)
    Q_PROPERTY(double contentMaxWidth READ contentMaxWidth CONSTANT)
    Q_PROPERTY(double barcodeMaxWidth READ barcodeMaxWidth CONSTANT)
    Q_PROPERTY(double barcodeHeight READ barcodeHeight CONSTANT)

    // The barcode box keeps the same colours in every palette.
    Q_PROPERTY(QColor barcodeBoxColor READ barcodeBoxColor CONSTANT)
    Q_PROPERTY(QColor barcodeBoxBorder READ barcodeBoxBorder CONSTANT)
    Q_PROPERTY(QColor barcodeInk READ barcodeInk CONSTANT)
    // The success badge's check, white on the success disc.
    Q_PROPERTY(QColor badgeCheckColor READ badgeCheckColor CONSTANT)

public:
    static constexpr int kCountdownSeconds = KioskFlowController::kSuccessSeconds;
    static constexpr double kContentMaxWidth = 560;
    static constexpr double kBarcodeMaxWidth = 230;
    static constexpr double kBarcodeHeight = 46;

    explicit KioskSuccessViewState(QObject* parent = nullptr);

    KioskFlowController* controller() const { return _controller; }
    void setController(KioskFlowController* controller);
    bool isArabic() const { return _isArabic; }
    void setIsArabic(bool value);
    const QString& currencySymbol() const { return _currencySymbol; }
    void setCurrencySymbol(const QString& symbol);
    double windowWidth() const { return _windowWidth; }
    void setWindowWidth(double width);
    double windowHeight() const { return _windowHeight; }
    void setWindowHeight(double height);

    // "N° " and the order number: an empty number or a lone "#" reads "N° 001", one leading "#"
    // is dropped, and a number already written "N°" (in any case) is shown as it is.
    static QString _formattedOrderDisplay(const QString& orderNumber);

    QString orderDisplay() const;
    bool isCounterPayment() const;
    QString barcodeText() const;
    bool showBarcode() const { return isCounterPayment() && !barcodeText().isEmpty(); }
    QString totalText() const;
    bool hasTent() const;
    QString tentText() const;
    // The controller's seconds within 0..12.
    int seconds() const;
    double countdownProgress() const { return seconds() / double(kCountdownSeconds); }

    QString title() const;
    QString subtitle() const;
    QString numberLabel() const;
    QString cardBlockText() const;
    QString scanNote() const;
    QString countdownText() const;
    QString newOrderLabel() const;

    bool narrow() const { return _windowWidth < 600; }
    bool isShort() const { return _windowHeight < 520; }
    double marginX() const { return narrow() ? 16 : 28; }
    double marginY() const { return isShort() ? 12 : 26; }
    double badgeOuter() const { return isShort() ? 58 : 76; }
    double badgeInner() const { return isShort() ? 44 : 58; }
    double badgeIcon() const { return isShort() ? 26 : 34; }
    double titleSize() const { return narrow() ? 24 : 30; }
    double subtitleSize() const { return isShort() ? 13.5 : 15; }
    double orderNumberSize() const { return isShort() ? 60 : 80; }
    double numberLabelSpacing() const { return _isArabic ? 0 : 1.3; }
    static double contentMaxWidth() { return kContentMaxWidth; }
    static double barcodeMaxWidth() { return kBarcodeMaxWidth; }
    static double barcodeHeight() { return kBarcodeHeight; }

    static QColor barcodeBoxColor() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor barcodeBoxBorder() { return QColor::fromRgba(0xFFE7E0D8); }
    static QColor barcodeInk() { return QColor::fromRgba(0xFF181411); }
    static QColor badgeCheckColor() { return QColor::fromRgba(0xFFFFFFFF); }

    // The new-order button: starts over at once, without a sound.
    Q_INVOKABLE void startNewOrder();

Q_SIGNALS:
    void changed();
    void countdownChanged();

private:
    void _notifyAll();

    QPointer<KioskFlowController> _controller;
    QList<QMetaObject::Connection> _listeners;
    bool _isArabic = false;
    QString _currencySymbol;
    double _windowWidth = 0;
    double _windowHeight = 0;
};

} // namespace qorva
