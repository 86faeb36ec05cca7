#pragma once

// What the payment step shows and sends: the amount due, the table-tent strip of a dine-in
// order, the last error, the two payment cards with their availability from the master's
// settings, the waiting panel while the order is on its way, and the sizes of the window's
// layout. It reads the flow controller at every notification and sends every action back to it.
//
// The table-tent keypad opens above the view: `beginTentPicker` marks it open, and its result
// reaches the controller through `finishTentPicker` only while the order is still on the payment
// step. An order that leaves the step while the keypad is open (a reset by the idle timer, the
// abandon confirmation) emits `tentPickerCancelled`, on which the keypad closes without a result.
//
// It listens to the controller's step, cart and settings; the idle warning's countdown does not
// redraw it. `changed()` is the NOTIFY of every property.
//
// Layout: narrow below a window width of 420, medium below 640, short below a height of 460. The
// page has a side padding of 24 (16 when narrow) and is at most 880 wide; the cards stack when
// the page's width is below 580, that is in a window narrower than 628.

#include "controllers/kiosk_flow_controller.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskPaymentViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Inputs.
    Q_PROPERTY(qorva::KioskFlowController* controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY changed)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)

    // Layout.
    Q_PROPERTY(bool narrow READ narrow NOTIFY changed)
    Q_PROPERTY(bool medium READ medium NOTIFY changed)
    Q_PROPERTY(bool isShort READ isShort NOTIFY changed)
    Q_PROPERTY(bool stacked READ stacked NOTIFY changed)
    Q_PROPERTY(double pagePadding READ pagePadding NOTIFY changed)
    Q_PROPERTY(double pageWidth READ pageWidth NOTIFY changed)
    Q_PROPERTY(double titleSize READ titleSize NOTIFY changed)
    Q_PROPERTY(double amountSize READ amountSize NOTIFY changed)
    Q_PROPERTY(double tentTitleSize READ tentTitleSize NOTIFY changed)
    Q_PROPERTY(double tentIllustrationSide READ tentIllustrationSide NOTIFY changed)
    Q_PROPERTY(double cardMinHeight READ cardMinHeight NOTIFY changed)
    Q_PROPERTY(double cardDrawingSide READ cardDrawingSide NOTIFY changed)
    Q_PROPERTY(bool compact READ isShort NOTIFY changed)
    Q_PROPERTY(double waitingMaxWidth READ waitingMaxWidth CONSTANT)

    // The order.
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(bool showTentStrip READ showTentStrip NOTIFY changed)
    Q_PROPERTY(bool tentRequired READ tentRequired NOTIFY changed)
    Q_PROPERTY(bool tentMissing READ tentMissing NOTIFY changed)
    Q_PROPERTY(bool hasTent READ hasTent NOTIFY changed)
    Q_PROPERTY(QString tentNumber READ tentNumber NOTIFY changed)
    Q_PROPERTY(double tentBorderWidth READ tentBorderWidth NOTIFY changed)
    Q_PROPERTY(bool showError READ showError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool tentPickerOpen READ tentPickerOpen NOTIFY changed)

    // Texts.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString tentTitle READ tentTitle NOTIFY changed)
    Q_PROPERTY(QString tentSentence READ tentSentence NOTIFY changed)
    Q_PROPERTY(QString tentButtonLabel READ tentButtonLabel NOTIFY changed)
    Q_PROPERTY(QString requiredBadge READ requiredBadge NOTIFY changed)
    Q_PROPERTY(QString closeTooltip READ closeTooltip NOTIFY changed)
    Q_PROPERTY(QString submittingTitle READ submittingTitle NOTIFY changed)
    Q_PROPERTY(QString submittingBody READ submittingBody NOTIFY changed)
    Q_PROPERTY(QString chooseLabel READ chooseLabel NOTIFY changed)
    // The icon of the choose pill's arrow: pointing the way the text reads.
    Q_PROPERTY(QString forwardArrowIcon READ forwardArrowIcon NOTIFY changed)

    // The two payment cards.
    Q_PROPERTY(bool counterAvailable READ counterAvailable NOTIFY changed)
    Q_PROPERTY(bool cardAvailable READ cardAvailable NOTIFY changed)
    Q_PROPERTY(bool counterRecommended READ counterRecommended NOTIFY changed)
    Q_PROPERTY(bool cardRecommended READ cardRecommended NOTIFY changed)
    Q_PROPERTY(QString counterTitle READ counterTitle NOTIFY changed)
    Q_PROPERTY(QString counterDescription READ counterDescription NOTIFY changed)
    Q_PROPERTY(QString counterBadge READ counterBadge NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString cardDescription READ cardDescription NOTIFY changed)
    Q_PROPERTY(QString cardBadge READ cardBadge NOTIFY changed)

public:
    static constexpr double kPageMaxWidth = 880;
    static constexpr double kStackBelowWidth = 580;
    static constexpr double kWaitingMaxWidth = 460;

    explicit KioskPaymentViewState(QObject* parent = nullptr);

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

    bool narrow() const { return _windowWidth < 420; }
    bool medium() const { return _windowWidth < 640; }
    bool isShort() const { return _windowHeight < 460; }
    double pagePadding() const { return narrow() ? 16 : 24; }
    double pageWidth() const;
    bool stacked() const { return pageWidth() < kStackBelowWidth; }
    double titleSize() const;
    double amountSize() const;
    double tentTitleSize() const { return narrow() ? 14.5 : 15.5; }
    double tentIllustrationSide() const;
    double cardMinHeight() const;
    double cardDrawingSide() const;
    static double waitingMaxWidth() { return kWaitingMaxWidth; }

    bool isSubmitting() const { return _controller && _controller->isSubmitting(); }
    QString amountText() const;
    bool showTentStrip() const { return _controller && _controller->isDineIn() && !isSubmitting(); }
    bool tentRequired() const { return _controller && _controller->isTentNumberRequired(); }
    bool tentMissing() const { return _controller && _controller->isMissingRequiredTent(); }
    bool hasTent() const { return !tentNumber().isEmpty(); }
    QString tentNumber() const;
    double tentBorderWidth() const { return tentMissing() ? 1.8 : 1.0; }
    bool showError() const { return _controller && _controller->hasSubmitError(); }
    QString errorText() const { return _controller ? _controller->submitErrorText() : QString(); }
    bool tentPickerOpen() const { return _tentPickerOpen; }

    QString title() const;
    QString tentTitle() const;
    QString tentSentence() const;
    QString tentButtonLabel() const;
    QString requiredBadge() const;
    QString closeTooltip() const;
    QString submittingTitle() const;
    QString submittingBody() const;
    QString chooseLabel() const;
    QString forwardArrowIcon() const;

    bool counterAvailable() const { return _controller && _controller->isCounterPaymentEnabled(); }
    bool cardAvailable() const { return _controller && _controller->isCardPaymentEnabled(); }
    bool counterRecommended() const { return counterAvailable() && !cardAvailable(); }
    bool cardRecommended() const { return cardAvailable() && !counterAvailable(); }
    QString counterTitle() const;
    QString counterDescription() const;
    QString counterBadge() const { return _badge(counterAvailable(), counterRecommended()); }
    QString cardTitle() const;
    QString cardDescription() const;
    QString cardBadge() const { return _badge(cardAvailable(), cardRecommended()); }

    // A tap on an available card sends the order with its method (not awaited); an unavailable
    // card, or a tap while an order is on its way, sends nothing.
    Q_INVOKABLE void payAtCounter();
    Q_INVOKABLE void payByCard();
    Q_INVOKABLE void clearSubmitError();

    // The keypad opens: answers the number it starts from ("" when none).
    Q_INVOKABLE QString beginTentPicker();
    // The keypad closed, with a text (also an empty one, which clears the number) or without a
    // result. The text is applied only while the keypad's opening still stands and the order is on
    // the payment step.
    Q_INVOKABLE void finishTentPicker(bool hasResult, const QString& text);

Q_SIGNALS:
    void changed();
    // The order left the payment step while the keypad was open.
    void tentPickerCancelled();

private:
    void _onControllerChanged();
    bool _onPaymentStep() const;
    QString _badge(bool available, bool recommended) const;

    QPointer<KioskFlowController> _controller;
    QList<QMetaObject::Connection> _listeners;
    bool _isArabic = false;
    QString _currencySymbol;
    double _windowWidth = 0;
    double _windowHeight = 0;
    bool _tentPickerOpen = false;
};

} // namespace qorva
