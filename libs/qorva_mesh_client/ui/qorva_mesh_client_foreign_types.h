#pragma once

// The master link's objects that the views read without creating them: their registration here
// lets the QML tools (qmllint, the QML compiler) see their properties.

#include "qorva_desktop_updater.h"
#include "qorva_satellite_client.h"

#include <QtQml/qqml.h>

namespace qorva {

struct QorvaSatelliteClientForeign {
    Q_GADGET
    QML_FOREIGN(qorva::QorvaSatelliteClient)
    QML_ANONYMOUS
};

struct QorvaDesktopUpdaterForeign {
    Q_GADGET
    QML_FOREIGN(qorva::QorvaDesktopUpdater)
    QML_ANONYMOUS
};

} // namespace qorva
