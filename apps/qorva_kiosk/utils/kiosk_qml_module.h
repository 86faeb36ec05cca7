#pragma once

namespace qorva {

// Registers the C++ types of the QML modules Qorva.Ui and Qorva.Kiosk (imported from
// "qrc:/qt/qml"). Call once before the first engine loads the kiosk's documents; later calls do
// nothing.
void registerKioskQmlModules();

} // namespace qorva
