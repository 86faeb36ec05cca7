#pragma once

namespace qorva {

// Registers the C++ types of the QML module Qorva.MeshClient (imported from "qrc:/qt/qml") and of
// Qorva.Ui, which it builds on. Call once before the first engine loads a document that imports
// it; later calls do nothing.
void registerQorvaMeshClientUiModule();

} // namespace qorva
