/*
 * Sets the breakpoint flags from the screen size, then picks text, padding and control sizes from
 * them. The order matters: headerScrolls reads maxHeight, and heroHeader reads headerScrolls.
 */
#include "screens/kiosk_modifier_dialog_metrics.h"

#include <algorithm>

namespace qorva {

KioskModifierDialogMetrics KioskModifierDialogMetrics::of(double width, double height, double safeTop,
                                                          double safeBottom, double keyboardInset,
                                                          double cardRadius) {
    KioskModifierDialogMetrics m;
    m.narrow = width < 620 || height < 520;
    m.textCompact = width < 420;
    m.tiny = width < 390;
    m.isShort = height < 540;
    // A width of 400 gives 372; widths under 308 give 280 and those over 788 give 760.
    m.maxWidth = std::min(760.0, std::max(280.0, width - 28));
    // A height of 800 with insets of 24 and 16 and a keyboard of 300 leaves 432. With a keyboard
    // of 360 it is 372, and the header scrolls, although isShort, which ignores the keyboard,
    // stays false.
    m.maxHeight =
        std::clamp(std::max(200.0, height - safeTop - safeBottom - keyboardInset - 28), 200.0, 880.0);
    m.headerScrolls = m.maxHeight < 380;
    m.heroHeader = !m.isShort && !m.headerScrolls;
    m.cornerRadius = std::clamp(cardRadius + 4, 18.0, 28.0);
    m.heroHeight = m.narrow ? 156 : 196;
    m.heroTitleSize = m.narrow ? 19 : 24;
    m.compactTitleSize = m.textCompact ? 15.5 : 17;
    m.confirmLabelSize = m.textCompact ? 14.5 : m.narrow ? 15 : 16.5;
    m.quantityButtonWidth = m.textCompact ? 44 : 52;
    m.quantityFigureSize = m.textCompact ? 17 : 20;
    m.footerControlHeight = m.textCompact || m.isShort ? 48 : 56;
    m.showBagIcon = !m.tiny;
    m.bodyPadding = m.narrow ? 14 : 20;
    m.bodySpacing = m.narrow ? 12 : 16;
    m.footerPadding = m.narrow ? 12 : 16;
    m.groupPadding = m.textCompact ? 12 : 16;
    m.groupTitleSize = m.textCompact ? 15 : 16.5;
    m.optionTextSize = m.textCompact ? 14 : 15;
    return m;
}

} // namespace qorva
