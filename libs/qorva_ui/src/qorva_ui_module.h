#pragma once

namespace qorva {

// Registers the C++ types of the QML module Qorva.Ui (imported from "qrc:/qt/qml"). Call once
// before the first engine loads a document that imports it; later calls do nothing.
void registerQorvaUiModule();

} // namespace qorva
