#pragma once

// The one place that sets up Qt Quick the way the kiosk renders, used by the application and by
// the view tests, so that tests draw what the kiosk draws: native text rendering (distance-field
// text speckles Arabic joins and icon glyphs), the Controls style (the default falls back to
// Fusion) and the application's fonts.

namespace qorva {

struct QorvaToolkit {
    QorvaToolkit() = delete;

    // The Controls style of the application.
    static constexpr const char* controlsStyle = "Material";

    // Before the first window, once a QGuiApplication exists. Later calls do nothing.
    static void prepare();
};

} // namespace qorva
