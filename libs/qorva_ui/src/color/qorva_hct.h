#pragma once

// HCT: CAM16 hue and chroma with CIE L* as tone. Any hue, chroma and tone names one sRGB colour:
// the one of that hue and tone whose chroma is the given one, or the highest sRGB can show at
// that hue and tone when the given chroma lies outside the gamut.

#include <QtGlobal>

namespace qorva {

struct QorvaHct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;
    quint32 argb = 0xFF000000;

    static QorvaHct fromArgb(quint32 argb);
    // The colour solved for the three values; its own hue, chroma and tone are measured back.
    static QorvaHct from(double hue, double chroma, double tone);

    // The sRGB colour of hue, chroma and tone (opaque). A chroma below 0.0001 or a tone at
    // the ends of the range gives the grey of that tone.
    static quint32 solveToArgb(double hue, double chroma, double tone);
};

} // namespace qorva
