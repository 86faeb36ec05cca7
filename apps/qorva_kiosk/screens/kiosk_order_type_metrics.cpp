/*
 * Computes the screen's sizes from the space it is given and picks its texts by language, building
 * each result from scratch. The flags come first because the sizes below are chosen from them. For
 * the card's height and drawing, a short area wins over a stacked one.
 */
#include "screens/kiosk_order_type_metrics.h"

#include <algorithm>

namespace qorva {

using namespace Qt::StringLiterals;

KioskOrderTypeMetrics KioskOrderTypeMetrics::compute(const QSizeF& area, double cardRadius, bool isArabic) {
    KioskOrderTypeMetrics m;
    m.isShort = area.height() < 430;
    m.narrow = area.width() < 460;
    m.stacked = area.width() < 560;
    // A width of 500 gives true; 440 is narrow and 600 is not stacked, so both give false.
    m.horizontal = m.stacked && !m.narrow;
    m.compact = m.isShort;

    if (m.isShort) {
        m.cardMinHeight = 136;
        m.drawingSize = 72;
    } else if (m.stacked) {
        m.cardMinHeight = 196;
        m.drawingSize = 92;
    } else {
        m.cardMinHeight = 296;
        m.drawingSize = 126;
    }
    // A theme radius of 20 gives 24, 10 is raised to 18 and 30 is cut to 28.
    m.cardRadius = std::clamp(cardRadius + 4, 18.0, 28.0);

    // Narrow wins over short here: an area of 400 by 400 gets 25, not 24.
    m.headlineSize = m.narrow ? 25 : m.isShort ? 24 : 34;
    m.subheadlineSize = (m.narrow || m.isShort) ? 14 : 16;
    if (m.horizontal) {
        m.titleSize = m.compact ? 20 : 24;
        m.subtitleSize = m.compact ? 13 : 14.5;
        m.showPill = true;
    } else {
        m.titleSize = m.compact ? 20 : 25;
        m.subtitleSize = m.compact ? 12.5 : 14.5;
        m.showPill = !m.compact;
    }
    m.pillLabelSize = m.compact ? 12.5 : 13.5;
    m.pillLetterSpacing = isArabic ? 0 : 0.2;
    m.pillArrowIcon = isArabic ? u"arrow_back"_s : u"arrow_forward"_s;

    m.pagePadding = m.narrow ? 16 : m.isShort ? 18 : 32;
    m.cardSpacing = m.isShort ? 12 : 20;
    m.cardPadding = m.compact ? 14 : 22;
    return m;
}

KioskOrderTypeTexts KioskOrderTypeTexts::of(bool isArabic) {
    KioskOrderTypeTexts t;
    if (isArabic) {
        t.headline = u"أين ترغب في تناول وجبتك؟"_s;
        t.subheadline = u"اختر طريقة الطلب لاكتشاف قائمتنا الطازجة"_s;
        t.actionLabel = u"اختيار"_s;
    } else {
        t.headline = u"Où souhaitez-vous déguster ?"_s;
        t.subheadline = u"Choisissez votre mode de commande pour découvrir la carte"_s;
        t.actionLabel = u"Choisir"_s;
    }
    return t;
}

} // namespace qorva
