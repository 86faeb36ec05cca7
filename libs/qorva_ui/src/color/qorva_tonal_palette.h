#pragma once

// A tonal palette: one hue and chroma at every tone from 0 (black) to 100 (white). The core
// palette derives the six palettes of a Material Design 3 colour scheme from one seed colour.

#include <QtGlobal>

namespace qorva {

struct QorvaTonalPalette {
    double hue = 0;
    double chroma = 0;

    static QorvaTonalPalette fromHueAndChroma(double hue, double chroma);
    // The hue and chroma of the colour.
    static QorvaTonalPalette fromArgb(quint32 argb);

    // The colour at tone 0..100.
    quint32 tone(double tone) const;
};

struct QorvaCorePalette {
    QorvaTonalPalette primary;        // the seed's hue, chroma at least 48
    QorvaTonalPalette secondary;      // the seed's hue, chroma 16
    QorvaTonalPalette tertiary;       // hue + 60, chroma 24
    QorvaTonalPalette neutral;        // the seed's hue, chroma 4
    QorvaTonalPalette neutralVariant; // the seed's hue, chroma 8
    QorvaTonalPalette error;          // hue 25, chroma 84

    static QorvaCorePalette of(quint32 seedArgb);
};

} // namespace qorva
