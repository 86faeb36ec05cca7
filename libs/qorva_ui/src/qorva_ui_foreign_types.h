#pragma once

// Types of the libraries below this module that QML meets without creating them: their
// registration here lets the QML tools (qmllint, the QML compiler) see their properties.

#include "utils/qorva_change_notifier.h"

#include <QtQml/qqml.h>

namespace qorva {

// The base of every notifier the views read (changed(), dispose()).
struct QorvaChangeNotifierForeign {
    Q_GADGET
    QML_FOREIGN(qorva::QorvaChangeNotifier)
    QML_ANONYMOUS
};

} // namespace qorva
