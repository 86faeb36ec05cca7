/*
 * Picks a kitchen course for a product, taking a non-blank default course first and French
 * keywords in its category and label otherwise. The keyword groups are tried in a fixed order and
 * the first hit decides, so reordering them changes results. The helpers expect lower-cased text,
 * which the caller prepares once.
 */
#include "utils/hospitality_routing.h"

#include <QRegularExpression>

#include <initializer_list>

namespace qorva {

namespace {

// Case-sensitive substring test, not a word test: "frite" also matches "frites".
bool containsAny(const QString& text, std::initializer_list<const char16_t*> keywords) {
    for (const char16_t* keyword : keywords)
        if (text.contains(QStringView(keyword)))
            return true;
    return false;
}

// "eau" counts as a drink unless it is the end of "gâteau" or "gateau".
bool containsWater(const QString& text) {
    for (qsizetype at = text.indexOf(u"eau"); at >= 0; at = text.indexOf(u"eau", at + 1)) {
        // With fewer than three characters before it, "eau" gets an empty prefix and counts as
        // water. In "gâteau" it sits at 3, the prefix is "gât", and the search goes on from 4.
        const QStringView before = QStringView(text).mid(at >= 3 ? at - 3 : 0, at >= 3 ? 3 : 0);
        if (before != u"gât" && before != u"gat")
            return true;
    }
    return false;
}

} // namespace

// Patterns are compiled without Unicode properties, so \b only sees ASCII letters, digits and
// the underscore as word symbols: in "glacé" there is a boundary after "glac".
const QRegularExpression& HospitalityRouting::_frenchTeaPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\bth[eé]\\b(?:\\s+(?:vert|noir|menthe|glac|chaud|citron|infus|marocain|à|a))?"));
    return pattern;
}

bool HospitalityRouting::_isTeaDrink(const QString& lowered) {
    if (lowered.contains(u"thé"))
        return true;
    static const QRegularExpression theFollowedByKind(
        QStringLiteral("\\bthe\\s+(?:vert|noir|menthe|glac|chaud|citron|infus|marocain|à|a)\\b"));
    if (theFollowedByKind.match(lowered).hasMatch())
        return true;
    // A bare "the" counts only without a following space: "chaud the" is a tea, "the burger" is
    // not.
    return _frenchTeaPattern().match(lowered).hasMatch() && !lowered.contains(u"the ");
}

CourseType HospitalityRouting::inferCourseForProduct(const Product& product) {
    if (product.defaultCourse) {
        const QString course = product.defaultCourse->trimmed();
        if (!course.isEmpty())
            return fromString<CourseType>(course);
    }

    // The space keeps the two fields apart as words: "The" and "Vert" give "the vert", which the
    // tea patterns recognise.
    const QString text = (product.category + u' ' + product.label).toLower();
    // Drinks come before desserts, so "desserts milkshake" is a drink.
    if (containsAny(text, {u"boisson", u"soda", u"jus"}) || containsWater(text) ||
        containsAny(text, {u"café", u"cafe", u"espresso", u"expresso", u"cappuccino", u"latte"}) ||
        _isTeaDrink(text) ||
        containsAny(
            text, {u"citronnade", u"limonade", u"milkshake", u"smoothie", u"mojito", u"cocktail", u"drink"}))
        return CourseType::drinks;
    if (containsAny(text, {u"dessert", u"glace", u"tiramisu", u"gâteau", u"gateau", u"crêpe", u"crepe",
                           u"gaufre", u"pâtisserie", u"patisserie"}))
        return CourseType::dessert;
    if (containsAny(text, {u"entrée", u"entree", u"soupe", u"tapas", u"starter"}))
        return CourseType::starter;
    if (containsAny(text, {u"accompagnement", u"frite", u"garniture"}))
        return CourseType::side;
    return CourseType::main;
}

} // namespace qorva
