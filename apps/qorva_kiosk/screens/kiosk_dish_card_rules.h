#pragma once

// What a dish card shows for its product's state: the action at its end (the sold-out chip, the
// "Choisir" button, the stepper or the add button), its border, opacity and tap, and the sizes
// that depend on its compactness. The grid card's compactness comes from the catalogue (its
// column is narrower than 195); the editorial card decides its own from its width (under 430).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

// The state of one card's product, as the dish list gives it.
struct KioskDishCardState {
    bool soldOut = false;
    // Not sold out and something of it is in the cart.
    bool inCart = false;
    // A required modifier group applies.
    bool requiresCustomisation = false;
    // At least one modifier group applies.
    bool customisable = false;
};

struct KioskDishCardLook {
    Q_GADGET
    QML_VALUE_TYPE(kioskDishCardLook)
    Q_PROPERTY(QString action READ actionName CONSTANT)
    Q_PROPERTY(bool tappable MEMBER tappable CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(bool accentBorder MEMBER accentBorder CONSTANT)
    Q_PROPERTY(double borderOpacity MEMBER borderOpacity CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(bool showsSoldOutVeil MEMBER showsSoldOutVeil CONSTANT)
    Q_PROPERTY(bool showsQuantityBadge MEMBER showsQuantityBadge CONSTANT)
    Q_PROPERTY(bool struckLabel MEMBER struckLabel CONSTANT)
    Q_PROPERTY(bool showsCustomisableNote MEMBER showsCustomisableNote CONSTANT)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(double artworkRadius MEMBER artworkRadius CONSTANT)
    Q_PROPERTY(double artworkWidth MEMBER artworkWidth CONSTANT)
    Q_PROPERTY(double bodyHorizontalInset MEMBER bodyHorizontalInset CONSTANT)
    Q_PROPERTY(double bodyVerticalInset MEMBER bodyVerticalInset CONSTANT)
    Q_PROPERTY(double overlayInset MEMBER overlayInset CONSTANT)
    Q_PROPERTY(double addButtonSize MEMBER addButtonSize CONSTANT)
    Q_PROPERTY(double chooseMinHeight MEMBER chooseMinHeight CONSTANT)
    Q_PROPERTY(double stepperHeight MEMBER stepperHeight CONSTANT)
    Q_PROPERTY(double stepperButtonWidth MEMBER stepperButtonWidth CONSTANT)

public:
    enum class Action { soldOutChip, choose, stepper, add, none };

    Action action = Action::add;
    // The card's own tap (the plain product action).
    bool tappable = true;
    double opacity = 1;
    // The border: the accent at `borderOpacity` when true, else the outline colour.
    bool accentBorder = false;
    double borderOpacity = 1;
    double borderWidth = 1;
    bool showsSoldOutVeil = false;
    bool showsQuantityBadge = false;
    bool struckLabel = false;
    bool showsCustomisableNote = false;
    bool compact = false;
    // Corners of the artwork on the card's side (top of a grid card, start of an editorial one).
    double artworkRadius = 19;
    // The editorial card's artwork panel; 0 for a grid card (its artwork spans the width).
    double artworkWidth = 0;
    double bodyHorizontalInset = 12;
    double bodyVerticalInset = 11;
    // Distance of the pills on the artwork from its edges.
    double overlayInset = 8;
    double addButtonSize = 42;
    double chooseMinHeight = 38;
    double stepperHeight = 36;
    double stepperButtonWidth = 30;

    // "soldOutChip", "choose", "stepper", "add" or "none".
    QString actionName() const;

    static constexpr double kSoldOutOpacity = 0.58;
    static constexpr double kEditorialCompactBelow = 430;

    // clamp(card radius - 1, 8, 24).
    static double artworkRadiusFor(double cardRadius);
    static KioskDishCardLook grid(const KioskDishCardState& state, bool compact, double cardRadius);
    static KioskDishCardLook editorial(const KioskDishCardState& state, double cardWidth, double cardRadius);
};

// For QML: `KioskDishCardRules.grid(soldOut, inCart, requiresCustomisation, customisable,
// compact, cardRadius)` and `.editorial(..., cardWidth, cardRadius)`.
class KioskDishCardRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskDishCardRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE qorva::KioskDishCardLook grid(bool soldOut, bool inCart, bool requiresCustomisation,
                                              bool customisable, bool compact, double cardRadius) const;
    Q_INVOKABLE qorva::KioskDishCardLook editorial(bool soldOut, bool inCart, bool requiresCustomisation,
                                                   bool customisable, double cardWidth,
                                                   double cardRadius) const;
};

} // namespace qorva
