/*
 * Maps a course word to its member by comparing whole lower-case words; "main" has no branch,
 * since it reaches the same final return as an unknown word.
 */
#include "models/restaurant/course_type.h"

#include <QString>

namespace qorva {

template <> CourseType fromString<CourseType>(QStringView text) {
    const QString t = text.toString().toLower();
    if (t == u"drinks" || t == u"boissons")
        return CourseType::drinks;
    if (t == u"starter" || t == u"entree")
        return CourseType::starter;
    if (t == u"dessert")
        return CourseType::dessert;
    if (t == u"side" || t == u"accompagnement")
        return CourseType::side;
    return CourseType::main;
}

} // namespace qorva
