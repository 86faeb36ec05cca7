#pragma once

// The modifier dialog's answer: the dish, the options chosen in the order they were chosen, the
// number of dishes and the kitchen note. An immutable value; QML reads it and hands it back to
// the dialog that made it (`KioskModifierDialogState::addToCart`).

#include "models/modifier_group.h"
#include "models/product.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace qorva {

class KioskCustomizationResult {
    Q_GADGET
    QML_VALUE_TYPE(kioskCustomizationResult)
    Q_PROPERTY(qint64 productId READ productId CONSTANT)
    Q_PROPERTY(double quantity READ quantity CONSTANT)
    // Empty when there is none.
    Q_PROPERTY(QString note READ noteText CONSTANT)
    Q_PROPERTY(bool hasNote READ hasNote CONSTANT)
    Q_PROPERTY(QStringList modifierIds READ modifierIds CONSTANT)
    Q_PROPERTY(QStringList modifierNames READ modifierNames CONSTANT)

public:
    KioskCustomizationResult() = default;
    KioskCustomizationResult(Product product, std::vector<ProductModifier> modifiers, double quantity,
                             std::optional<QString> note, quint64 session = 0)
        : _product(std::move(product)), _modifiers(std::move(modifiers)), _quantity(quantity),
          _note(std::move(note)), _session(session) {}

    const Product& product() const { return _product; }
    const std::vector<ProductModifier>& modifiers() const { return _modifiers; }
    double quantity() const { return _quantity; }
    const std::optional<QString>& note() const { return _note; }
    // Which opening of the dialog answered it; 0 for a result made elsewhere.
    quint64 session() const { return _session; }

    qint64 productId() const { return _product.id; }
    QString noteText() const { return _note.value_or(QString()); }
    bool hasNote() const { return _note.has_value(); }
    QStringList modifierIds() const;
    QStringList modifierNames() const;

private:
    Product _product;
    std::vector<ProductModifier> _modifiers;
    double _quantity = 1;
    std::optional<QString> _note;
    quint64 _session = 0;
};

} // namespace qorva
