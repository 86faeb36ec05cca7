#pragma once

// The texts of the catalogue screen and its dish cards that no other view uses, in French or
// Arabic by one flag. The shared texts (the heading's item count) come from KioskStrings.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskCatalogTexts {
    Q_GADGET
    QML_VALUE_TYPE(kioskCatalogTexts)
    Q_PROPERTY(bool isArabic READ isArabic CONSTANT)
    Q_PROPERTY(QString setMenuPill READ setMenuPill CONSTANT)
    Q_PROPERTY(QString setMenuTitle READ setMenuTitle CONSTANT)
    Q_PROPERTY(QString emptyCategory READ emptyCategory CONSTANT)
    Q_PROPERTY(QString viewCart READ viewCart CONSTANT)
    Q_PROPERTY(QString dockEmpty READ dockEmpty CONSTANT)
    Q_PROPERTY(QString railTitle READ railTitle CONSTANT)
    Q_PROPERTY(QString railEmptyTitle READ railEmptyTitle CONSTANT)
    Q_PROPERTY(QString railEmptyHint READ railEmptyHint CONSTANT)
    Q_PROPERTY(QString railTotal READ railTotal CONSTANT)
    Q_PROPERTY(QString soldOut READ soldOut CONSTANT)
    Q_PROPERTY(QString choose READ choose CONSTANT)
    Q_PROPERTY(QString customisable READ customisable CONSTANT)
    Q_PROPERTY(QString happyHour READ happyHour CONSTANT)

public:
    KioskCatalogTexts() = default;
    explicit KioskCatalogTexts(bool isArabic) : _isArabic(isArabic) {}

    bool isArabic() const { return _isArabic; }

    QString setMenuPill() const;
    QString setMenuTitle() const;
    QString emptyCategory() const;
    // The view-cart button of the dock (enabled) and of the mini-cart rail.
    QString viewCart() const;
    // The dock's button while the cart is empty.
    QString dockEmpty() const;
    QString railTitle() const;
    QString railEmptyTitle() const;
    QString railEmptyHint() const;
    QString railTotal() const;
    // The sold-out pill and chip of the dish cards.
    QString soldOut() const;
    QString choose() const;
    QString customisable() const;
    QString happyHour() const;

    // "×" followed by the quantity.
    Q_INVOKABLE QString quantityBadge(int quantity) const;
    // The editorial card's line under the label: the category, then " · " and the customisable
    // note when the dish can be customised.
    Q_INVOKABLE QString editorialSubline(const QString& category, bool customisable) const;

    friend bool operator==(const KioskCatalogTexts& a, const KioskCatalogTexts& b) {
        return a._isArabic == b._isArabic;
    }

private:
    bool _isArabic = false;
};

} // namespace qorva
