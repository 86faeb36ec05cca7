/*
 * Turns a product's state into the complete look of its card. Both layouts start from one shared
 * base, then choose the action in the same order: sold out, required customisation, cart content,
 * plain add. They differ in the sold-out action, in where compactness comes from and in their
 * sizes. The QML singleton only packs its flags into a state and forwards them, so a rule changed
 * in the static functions reaches QML too.
 */
#include "screens/kiosk_dish_card_rules.h"

#include <algorithm>

namespace qorva {

namespace {

// What both cards share: tap, opacity, border, veil, badge and label.
KioskDishCardLook common(const KioskDishCardState& state, double cardRadius) {
    KioskDishCardLook look;
    // Sold out wins over a cart quantity: with both flags set the card gets no accent border and
    // no badge.
    const bool inCart = state.inCart && !state.soldOut;
    look.tappable = !state.soldOut;
    look.opacity = state.soldOut ? KioskDishCardLook::kSoldOutOpacity : 1;
    look.accentBorder = inCart;
    look.borderOpacity = inCart ? 0.65 : 1;
    look.borderWidth = inCart ? 1.6 : 1;
    look.showsSoldOutVeil = state.soldOut;
    look.showsQuantityBadge = inCart;
    look.struckLabel = state.soldOut;
    look.showsCustomisableNote = state.requiresCustomisation || state.customisable;
    look.artworkRadius = KioskDishCardLook::artworkRadiusFor(cardRadius);
    return look;
}

} // namespace

QString KioskDishCardLook::actionName() const {
    switch (action) {
    case Action::soldOutChip:
        return QStringLiteral("soldOutChip");
    case Action::choose:
        return QStringLiteral("choose");
    case Action::stepper:
        return QStringLiteral("stepper");
    case Action::add:
        return QStringLiteral("add");
    case Action::none:
        break;
    }
    return QStringLiteral("none");
}

double KioskDishCardLook::artworkRadiusFor(double cardRadius) {
    // A card radius of 20 gives 19, one of 6 gives 8 and one of 30 gives 24.
    return std::clamp(cardRadius - 1, 8.0, 24.0);
}

KioskDishCardLook KioskDishCardLook::grid(const KioskDishCardState& state, bool compact, double cardRadius) {
    KioskDishCardLook look = common(state, cardRadius);
    look.compact = compact;
    // Required customisation is tested before the cart, so such a dish keeps the choose button
    // even when it is already in the cart.
    if (state.soldOut)
        look.action = Action::soldOutChip;
    else if (state.requiresCustomisation)
        look.action = Action::choose;
    else if (state.inCart)
        look.action = Action::stepper;
    else
        look.action = Action::add;
    look.artworkWidth = 0;
    look.bodyHorizontalInset = compact ? 10 : 12;
    look.bodyVerticalInset = compact ? 9 : 11;
    look.overlayInset = 8;
    look.addButtonSize = compact ? 38 : 42;
    look.chooseMinHeight = 38;
    look.stepperHeight = 36;
    look.stepperButtonWidth = 30;
    return look;
}

KioskDishCardLook KioskDishCardLook::editorial(const KioskDishCardState& state, double cardWidth,
                                               double cardRadius) {
    KioskDishCardLook look = common(state, cardRadius);
    // The limit itself is not compact: a width of 430 gets the 148 panel, 429 the 112 one.
    look.compact = cardWidth < kEditorialCompactBelow;
    if (state.soldOut)
        look.action = Action::none;
    else if (state.requiresCustomisation)
        look.action = Action::choose;
    else if (state.inCart)
        look.action = Action::stepper;
    else
        look.action = Action::add;
    look.artworkWidth = look.compact ? 112 : 148;
    look.bodyHorizontalInset = look.compact ? 11 : 14;
    look.bodyVerticalInset = look.bodyHorizontalInset;
    look.overlayInset = 7;
    look.addButtonSize = 42;
    look.chooseMinHeight = 40;
    look.stepperHeight = 38;
    look.stepperButtonWidth = 34;
    return look;
}

KioskDishCardLook KioskDishCardRulesQml::grid(bool soldOut, bool inCart, bool requiresCustomisation,
                                              bool customisable, bool compact, double cardRadius) const {
    // The braces fill the state by position. The flags are all bool, so a changed field order
    // would still compile and mix them up.
    return KioskDishCardLook::grid({soldOut, inCart, requiresCustomisation, customisable}, compact,
                                   cardRadius);
}

KioskDishCardLook KioskDishCardRulesQml::editorial(bool soldOut, bool inCart, bool requiresCustomisation,
                                                   bool customisable, double cardWidth,
                                                   double cardRadius) const {
    return KioskDishCardLook::editorial({soldOut, inCart, requiresCustomisation, customisable}, cardWidth,
                                        cardRadius);
}

} // namespace qorva
