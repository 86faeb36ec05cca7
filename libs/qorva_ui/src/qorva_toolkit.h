#pragma once

// The one place that sets up Qt Quick the way the kiosk renders, used by the application and by
// the view tests, so that tests draw what the kiosk draws: native text rendering (distance-field
// text speckles Arabic joins and icon glyphs), the Controls style (the default falls back to
// Fusion) and the application's fonts.

namespace qorva {

struct QorvaToolkit {
    QorvaToolkit() = delete;

    // The Controls style of the application, as ":/qtquickcontrols2.conf" names it.
    static constexpr const char* controlsStyle = "Material";

    // Before the first window, once a QGuiApplication exists: the rendering settings and every
    // font. Later calls do nothing more.
    static void prepare();
    // As prepare(), with only the fonts of the first screen (QorvaFonts::registerStartupFonts);
    // the caller registers the others (QorvaFonts::registerAll) once its first frame is out.
    static void prepareForStartup();
};

} // namespace qorva
