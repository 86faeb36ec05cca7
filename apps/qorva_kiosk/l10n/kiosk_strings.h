#pragma once

// The customer-facing texts that several kiosk views share, in French or Arabic. Texts of the
// restaurant's visual identity replace the French defaults; in Arabic only a welcome headline
// that the restaurant changed is taken from it.

#include "models/restaurant_visual_identity.h"
#include "utils/hospitality_routing.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace qorva {

class KioskStrings {
    Q_GADGET
    QML_VALUE_TYPE(kioskStrings)
    Q_PROPERTY(bool isArabic READ isArabic CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(QString clearLabel READ clearLabel CONSTANT)
    Q_PROPERTY(QString chevaletDialogTitle READ chevaletDialogTitle CONSTANT)
    Q_PROPERTY(QString chevaletDialogSubtitle READ chevaletDialogSubtitle CONSTANT)
    // The connected screen's control that leaves the master.
    Q_PROPERTY(QString disconnectFromMasterLabel READ disconnectFromMasterLabel CONSTANT)
    // The identity's texts, for the identity the table was built with (the built-in one when
    // none was given).
    Q_PROPERTY(QString welcomeHeadline READ identityWelcomeHeadline CONSTANT)
    Q_PROPERTY(QString attractCta READ identityAttractCta CONSTANT)
    Q_PROPERTY(QString dineInLabel READ identityDineInLabel CONSTANT)
    Q_PROPERTY(QString takeawayLabel READ identityTakeawayLabel CONSTANT)
    Q_PROPERTY(QString dineInSubtitle READ identityDineInSubtitle CONSTANT)
    Q_PROPERTY(QString takeawaySubtitle READ identityTakeawaySubtitle CONSTANT)
    Q_PROPERTY(QString upsellHeading READ identityUpsellHeading CONSTANT)

public:
    KioskStrings() = default;
    explicit KioskStrings(bool isArabic) : _isArabic(isArabic) {}
    KioskStrings(bool isArabic, const RestaurantVisualIdentity& identity);

    static KioskStrings of(bool isArabic) { return KioskStrings(isArabic); }
    // The table that QML reads, rebuilt whenever the language or the identity changes.
    static KioskStrings of(bool isArabic, const RestaurantVisualIdentity& identity) {
        return KioskStrings(isArabic, identity);
    }

    bool isArabic() const { return _isArabic; }

    // The accessibility label of the promo slideshow's dot of slide `index` (from 0), the same
    // in both languages.
    static QString diaporamaDotLabel(int index);

    // --- fixed texts and texts with parameters --------------------------------------------

    Q_INVOKABLE QString idleWarningSubtitle(int seconds) const;
    Q_INVOKABLE QString abandonBody(int count) const;
    Q_INVOKABLE QString itemCount(int count) const;
    Q_INVOKABLE QString proceedPaymentCta(const QString& price) const;
    Q_INVOKABLE QString addFormulaCta(const QString& price) const;
    Q_INVOKABLE QString addWithPrice(const QString& price) const;
    Q_INVOKABLE QString basePriceLabel(const QString& price) const;
    Q_INVOKABLE QString missingRequiredError(const QString& groupName) const;
    Q_INVOKABLE QString groupOptionalBadge(int maximum, bool compact) const;
    Q_INVOKABLE QString groupRequiredBadge(int selected, int minimum, bool compact) const;
    Q_INVOKABLE QString groupSatisfiedBadge(int selected, int limit, bool compact) const;
    QString cancelLabel() const;
    QString clearLabel() const;
    QString chevaletDialogTitle() const;
    QString chevaletDialogSubtitle() const;
    QString disconnectFromMasterLabel() const;
    QString tentTitle(const std::optional<QString>& tentNumber, bool required) const;
    QString tentTitle(const QString& tentNumber, bool required) const {
        return tentTitle(std::optional<QString>(tentNumber), required);
    }
    // QML: an undefined, null or empty `tentNumber` is none.
    Q_INVOKABLE QString tentTitle(const QVariant& tentNumber, bool required) const;
    Q_INVOKABLE QString amountDueLabel(const QString& price) const;
    Q_INVOKABLE QString autoResetCountdown(int seconds) const;
    Q_INVOKABLE QString scanAtCounterNote(const QString& amount) const;

    // --- texts read from the visual identity ----------------------------------------------

    QString welcomeHeadline(const RestaurantVisualIdentity& identity) const;
    QString attractCta(const RestaurantVisualIdentity& identity) const;
    // `dineIn` picks the dine-in texts, every other channel the takeaway ones.
    QString channelLabel(const RestaurantVisualIdentity& identity, HospitalityServiceChannel channel) const;
    QString channelSubtitle(const RestaurantVisualIdentity& identity,
                            HospitalityServiceChannel channel) const;
    QString upsellHeading(const RestaurantVisualIdentity& identity) const;

    // QML: the channel by its member name ("dineIn", "takeaway", "delivery").
    Q_INVOKABLE QString channelLabel(const QString& channelName) const;
    Q_INVOKABLE QString channelSubtitle(const QString& channelName) const;

private:
    const RestaurantVisualIdentity& _identityOrDefaults() const;
    QString identityWelcomeHeadline() const { return welcomeHeadline(_identityOrDefaults()); }
    QString identityAttractCta() const { return attractCta(_identityOrDefaults()); }
    QString identityDineInLabel() const {
        return channelLabel(_identityOrDefaults(), HospitalityServiceChannel::dineIn);
    }
    QString identityTakeawayLabel() const {
        return channelLabel(_identityOrDefaults(), HospitalityServiceChannel::takeaway);
    }
    QString identityDineInSubtitle() const {
        return channelSubtitle(_identityOrDefaults(), HospitalityServiceChannel::dineIn);
    }
    QString identityTakeawaySubtitle() const {
        return channelSubtitle(_identityOrDefaults(), HospitalityServiceChannel::takeaway);
    }
    QString identityUpsellHeading() const { return upsellHeading(_identityOrDefaults()); }

    bool _isArabic = false;
    std::shared_ptr<const RestaurantVisualIdentity> _identity;
};

} // namespace qorva
