// Colour and text utilities. RestaurantVisualIdentity::parseHexColor and ::stripLeadingEmoji are
// static members of the identity that need no identity; they live here with contrastInkOn.

#include "utils/qorva_color_utils.h"

#include "models/restaurant_visual_identity.h"

#include <QChar>

#include <cmath>

namespace qorva {

namespace {

// Undoes the sRGB transfer curve for one channel, giving 0..1. The mask keeps the low byte, so
// callers shift the wanted channel down and leave the higher ones in place.
double linearised(quint32 channel) {
    const double c = static_cast<double>(channel & 0xFFu) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Needs a character that isHexDigit accepted; anything else falls through to the last line and
// gives a meaningless number.
quint32 hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return u - u'A' + 10;
}

// Kept in front of a badge text: letters, digits, "#", "+" and "-".
bool keepsBadgeText(char32_t cp) {
    return QChar::isLetterOrNumber(cp) || cp == U'#' || cp == U'+' || cp == U'-';
}

} // namespace

double QorvaColorUtils::relativeLuminance(quint32 argb) {
    const double r = linearised(argb >> 16);
    const double g = linearised(argb >> 8);
    const double b = linearised(argb);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// Pure red, 0xFFFF0000, has luminance 0.2126 and so gets white ink; white has luminance 1 and gets
// the dark ink.
quint32 QorvaColorUtils::contrastInkOn(quint32 argb) {
    return relativeLuminance(argb) > 0.42 ? darkInk : whiteInk;
}

// Six digits are taken as opaque, so "#0F172A" reads as 0xFF0F172A; eight carry their own alpha
// first. Any other length gives the fallback.
quint32 RestaurantVisualIdentity::parseHexColor(const QString& text, quint32 fallback) {
    QString digits = text.trimmed();
    digits.remove(u'#');
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    else if (digits.size() != 8)
        return fallback;
    // Only the 16 hexadecimal digits: no sign, no "0x", no blank inside.
    quint32 value = 0;
    for (QChar c : std::as_const(digits)) {
        if (!isHexDigit(c))
            return fallback;
        // Four bits for each of exactly eight digits fill the 32 bits without overflow.
        value = (value << 4) | hexValue(c);
    }
    return value;
}

// Drops characters up to the first one keepsBadgeText accepts, then the blanks around the rest: "🔥
// -20%" gives "-20%". A text with nothing to keep gives an empty one.
QString RestaurantVisualIdentity::stripLeadingEmoji(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    qsizetype i = 0;
    while (i < trimmed.size()) {
        char32_t cp = trimmed[i].unicode();
        qsizetype width = 1;
        // An emoji outside the basic plane takes two units; both are judged as one code point and
        // skipped together, so no half of a pair is left behind.
        if (QChar::isHighSurrogate(cp) && i + 1 < trimmed.size() && trimmed[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(trimmed[i], trimmed[i + 1]);
            width = 2;
        }
        if (keepsBadgeText(cp))
            break;
        i += width;
    }
    return trimmed.mid(i).trimmed();
}

} // namespace qorva
