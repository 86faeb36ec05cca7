#pragma once

#include "models/product.h"
#include "models/restaurant/course_type.h"
#include "utils/enum_text.h"

#include <QString>

class QRegularExpression;

namespace qorva {

// How the customer takes the order; the kiosk offers only `dineIn` and `takeaway`.
enum class HospitalityServiceChannel { dineIn, takeaway, delivery };

template <> struct EnumInfo<HospitalityServiceChannel> {
    static constexpr std::string_view typeName = "HospitalityServiceChannel";
    static constexpr std::array<std::string_view, 3> names = {"dineIn", "takeaway", "delivery"};
};

// Routing of catalogue products to the kitchen's courses.
class HospitalityRouting {
public:
    HospitalityRouting() = delete;

    // The product's default course when it has one; otherwise the course that French keywords
    // in its category and label name, `main` when none does.
    static CourseType inferCourseForProduct(const Product& product);

private:
    // Whether a lower-cased text names a tea.
    static bool _isTeaDrink(const QString& lowered);
    static const QRegularExpression& _frenchTeaPattern();
};

} // namespace qorva
