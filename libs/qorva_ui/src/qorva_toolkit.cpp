#include "qorva_toolkit.h"

#include "qorva_fonts.h"

#include <QQuickStyle>
#include <QQuickWindow>
#include <QString>

namespace qorva {

namespace {

void prepareRendering() {
    static const bool prepared = [] {
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
        QQuickStyle::setStyle(QString::fromLatin1(QorvaToolkit::controlsStyle));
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
