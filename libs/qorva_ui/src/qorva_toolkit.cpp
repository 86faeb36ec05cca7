#include "qorva_toolkit.h"

#include "qorva_fonts.h"

#include <QQuickStyle>
#include <QQuickWindow>
#include <QString>

namespace qorva {

void QorvaToolkit::prepare() {
    static const bool prepared = [] {
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
        QQuickStyle::setStyle(QString::fromLatin1(controlsStyle));
        QorvaFonts::registerAll();
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace qorva
