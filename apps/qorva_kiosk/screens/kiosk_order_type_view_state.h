#pragma once

// The order-type screen's backend: its metrics for the space it is given, its own texts and the
// two channel cards' titles and subtitles, from the identity and the language.

#include "l10n/kiosk_strings.h"
#include "screens/kiosk_order_type_metrics.h"
#include "widgets/kiosk_record_values.h"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskOrderTypeViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qorva::KioskIdentityValue identity READ identity WRITE setIdentity NOTIFY inputsChanged)
    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY inputsChanged)
    // The theme's card radius.
    Q_PROPERTY(double cardRadius READ cardRadius WRITE setCardRadius NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY inputsChanged)

    Q_PROPERTY(qorva::KioskOrderTypeMetrics metrics READ metrics NOTIFY changed)
    Q_PROPERTY(qorva::KioskOrderTypeTexts texts READ texts NOTIFY changed)
    Q_PROPERTY(QString dineInTitle READ dineInTitle NOTIFY changed)
    Q_PROPERTY(QString dineInSubtitle READ dineInSubtitle NOTIFY changed)
    Q_PROPERTY(QString takeawayTitle READ takeawayTitle NOTIFY changed)
    Q_PROPERTY(QString takeawaySubtitle READ takeawaySubtitle NOTIFY changed)
    Q_PROPERTY(qorva::KioskIconValue arrowIcon READ arrowIcon NOTIFY changed)

public:
    using QObject::QObject;

    const KioskIdentityValue& identity() const { return _identity; }
    void setIdentity(const KioskIdentityValue& identity);
    bool isArabic() const { return _isArabic; }
    void setIsArabic(bool isArabic);
    double cardRadius() const { return _cardRadius; }
    void setCardRadius(double radius);
    QSizeF areaSize() const { return _areaSize; }
    void setAreaSize(const QSizeF& size);

    KioskOrderTypeMetrics metrics() const {
        return KioskOrderTypeMetrics::compute(_areaSize, _cardRadius, _isArabic);
    }
    KioskOrderTypeTexts texts() const { return KioskOrderTypeTexts::of(_isArabic); }
    QString dineInTitle() const;
    QString dineInSubtitle() const;
    QString takeawayTitle() const;
    QString takeawaySubtitle() const;
    // The forward arrow in French, the back arrow in Arabic (the font's glyphs never mirror).
    KioskIconValue arrowIcon() const { return KioskIconValue::named(metrics().pillArrowIcon); }

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    void _changed();
    KioskStrings _strings() const { return KioskStrings::of(_isArabic, _identity.identity()); }

    KioskIdentityValue _identity;
    bool _isArabic = false;
    double _cardRadius = 20;
    QSizeF _areaSize;
};

} // namespace qorva
