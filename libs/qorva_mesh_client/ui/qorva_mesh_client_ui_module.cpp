/*
 * Runs the Qorva.Ui registration, then this module's, inside a static initialiser, which C++
 * executes once even with several threads.
 */
#include "qorva_mesh_client_ui_module.h"

#include "qorva_ui_module.h"

#include <QtGlobal>

void qml_register_types_Qorva_MeshClient();

namespace qorva {

void registerQorvaMeshClientUiModule() {
    static const bool registered = [] {
        registerQorvaUiModule();
        qml_register_types_Qorva_MeshClient();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace qorva
