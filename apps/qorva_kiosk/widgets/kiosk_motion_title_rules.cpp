/*
 * Computes the look of a promo title from plain inputs: a set of sizes and visibility flags chosen
 * by the available height, and the opacity, shift, scale and light sweep at one point of the
 * entrance. Both calculations are stateless, so the caller drives the animation by asking for a
 * frame at each v. The QML wrapper converts its arguments and forwards to the same rules.
 */
#include "widgets/kiosk_motion_title_rules.h"

#include "utils/qorva_color_utils.h"
#include "widgets/kiosk_easing.h"

#include <algorithm>
#include <cmath>

namespace qorva {

KioskMotionTitleLayout KioskMotionTitleRules::layout(bool compactField, std::optional<double> height,
                                                     const QString& badgeText, const QString& priceText,
                                                     const QString& subtitle) {
    KioskMotionTitleLayout l;
    // With no height every limit test is false, so only compactField can shrink the title. The
    // limits nest, so tiny implies small and small implies compact, and the choices below test the
    // smallest step first. A height of 100 is small but not tiny: title 14, subtitle shown. A
    // height of 80 is tiny: title 13, subtitle hidden, pills still allowed.
    auto below = [&](double limit) { return height && *height < limit; };
    l.compact = compactField || below(210);
    l.small = below(130);
    l.tiny = below(84);
    l.badgeShown = !badgeText.isEmpty();
    l.priceShown = !priceText.isEmpty();
    l.pillsShown = (l.badgeShown || l.priceShown) && !below(64);
    l.subtitleShown = !subtitle.trimmed().isEmpty() && !below(90);
    const bool c = l.compact;
    l.pillSpacing = c ? 5 : 8;
    l.pillRunSpacing = c ? 3 : 6;
    l.pillsGap = l.small ? 3 : c ? 5 : 12;
    l.pillRadius = c ? 5 : 8;
    l.pillPaddingH = c ? 7 : 12;
    l.pillPaddingV = l.small ? 2 : c ? 3 : 6;
    l.pillIconSize = c ? 10 : 14;
    l.badgeIconGap = c ? 3 : 6;
    l.priceIconGap = c ? 3 : 5;
    l.badgeFontSize = c ? 8 : 12;
    l.priceFontSize = c ? 8.2 : 12.5;
    l.titleSize = l.tiny ? 13 : l.small ? 14 : c ? 14.5 : 32;
    l.titleMaxLines = l.tiny ? 2 : 4;
    l.titleShadowBlur = c ? 6 : 16;
    l.subtitleGap = l.small ? 2 : c ? 3 : 8;
    l.subtitleSize = c ? 9.5 : 16;
    l.subtitleMaxLines = l.small ? 2 : 4;
    l.subtitleShadowBlur = c ? 4 : 10;
    return l;
}

KioskMotionTitleFrame KioskMotionTitleRules::frame(const QString& titleAnimation, double v, bool compact,
                                                   bool animationsDisabled) {
    KioskMotionTitleFrame f;
    // The untouched frame is the resting look: opaque, unshifted, unscaled and without a sweep.
    if (animationsDisabled)
        return f;
    // NaN would pass through the clamp and spoil every value, so a non-finite v counts as the end
    // of the entrance.
    v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
    if (titleAnimation == QLatin1String("fade")) {
        f.opacity = KioskEasing::easeOut.transform(v);
    } else if (titleAnimation == QLatin1String("popImpact")) {
        // The opacity runs ahead of the scale: its input reaches 1 at v = 1 / 1.4, about 0.71.
        f.opacity = KioskEasing::easeOut.transform(std::min(1.4 * v, 1.0));
        f.scale = 0.88 + 0.12 * KioskEasing::easeOutBack.transform(v);
    } else if (titleAnimation == QLatin1String("shimmer")) {
        const double e = KioskEasing::easeOutCubic.transform(v);
        f.opacity = e;
        f.translateY = (1 - e) * (compact ? 8 : 18);
        // The sweep centre travels from -0.6 through 0.5 at half time to 1.6. Its opacity peaks
        // there at 0.28 and is 0.056 at both ends.
        f.sweepCenter = 2.2 * v - 0.6;
        f.sweepOpacity = 0.28 * std::clamp(1 - 1.6 * std::abs(v - 0.5), 0.0, 1.0);
    } else {
        // Any name not matched above gets this fade with a rise from below.
        const double e = KioskEasing::easeOutCubic.transform(v);
        f.opacity = e;
        f.translateY = (1 - e) * (compact ? 10 : 22);
    }
    return f;
}

KioskMotionTitleLayout KioskMotionTitleRulesQml::layout(bool compact, double height, const QString& badgeText,
                                                        const QString& priceText,
                                                        const QString& subtitle) const {
    // QML passes a plain number, so an unusable one stands for no height. Zero is a real height
    // and hides pills and subtitle.
    return KioskMotionTitleRules::layout(
        compact, std::isfinite(height) && height >= 0 ? std::optional<double>(height) : std::nullopt,
        badgeText, priceText, subtitle);
}

QColor KioskMotionTitleRulesQml::inkOn(const QColor& fill) const {
    return QColor::fromRgba(QorvaColorUtils::contrastInkOn(fill.rgba()));
}

} // namespace qorva
