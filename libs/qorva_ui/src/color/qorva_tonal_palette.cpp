/*
 * Keeps a palette as a hue and a chroma and solves each tone on demand through QorvaHct, so
 * palettes are cheap to make and the cost lies in tone.
 */
#include "color/qorva_tonal_palette.h"

#include "color/qorva_cam16.h"
#include "color/qorva_hct.h"

#include <algorithm>

namespace qorva {

QorvaTonalPalette QorvaTonalPalette::fromHueAndChroma(double hue, double chroma) {
    return {hue, chroma};
}

QorvaTonalPalette QorvaTonalPalette::fromArgb(quint32 argb) {
    const QorvaHct hct = QorvaHct::fromArgb(argb);
    return {hct.hue, hct.chroma};
}

quint32 QorvaTonalPalette::tone(double t) const {
    return QorvaHct::solveToArgb(hue, chroma, t);
}

QorvaCorePalette QorvaCorePalette::of(quint32 seedArgb) {
    const QorvaHct seed = QorvaHct::fromArgb(seedArgb);
    // Filled by position, so the order must match the members of QorvaCorePalette. A seed of hue
    // 330 and chroma 20 gives primary chroma 48 and tertiary hue 390, wrapped to 30.
    return {
        QorvaTonalPalette::fromHueAndChroma(seed.hue, std::max(48.0, seed.chroma)),
        QorvaTonalPalette::fromHueAndChroma(seed.hue, 16.0),
        QorvaTonalPalette::fromHueAndChroma(QorvaColorMath::sanitizeDegrees(seed.hue + 60.0), 24.0),
        QorvaTonalPalette::fromHueAndChroma(seed.hue, 4.0),
        QorvaTonalPalette::fromHueAndChroma(seed.hue, 8.0),
        QorvaTonalPalette::fromHueAndChroma(25.0, 84.0),
    };
}

} // namespace qorva
