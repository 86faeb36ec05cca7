#include "qorva_toolkit.h"

#include "qorva_fonts.h"

#include <QQuickWindow>
#include <QString>

namespace qorva {

namespace {

void prepareRendering() {
    static const bool prepared = [] {
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
        // The Controls style is named by the library's ":/qtquickcontrols2.conf", which the
        // toolkit's controls read when they are first imported: the program does not link them.
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace

void QorvaToolkit::prepare() {
    prepareRendering();
    QorvaFonts::registerAll();
}

void QorvaToolkit::prepareForStartup() {
    prepareRendering();
    QorvaFonts::registerStartupFonts();
}

} // namespace qorva
