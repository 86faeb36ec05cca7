#pragma once

// The backend of the catalogue screen: what the view reads of the client beside the flow
// controller's lists (demo flag, media resolver, identity, menu layout, promo banners, texts),
// the live product behind a dish card, and the set-menu picker's road to the cart.
//
// A set-menu card opens a picker (`openComboPicker`). Its answer is applied to the cart only
// while the order it was opened for is still on the catalogue step: when the order is reset
// (idle reset, start over) or leaves the catalogue, every open picker is closed without an
// answer, so nothing chosen for one customer reaches the next one's cart.
//
// Each value notifies only when it changed, so a client notification that changes nothing the
// screen shows (a kitchen ticket, a table) re-evaluates no binding, and a live patch of some
// dishes (their rows are the controller's) is not even looked at.

#include "l10n/kiosk_strings.h"
#include "screens/kiosk_catalog_texts.h"
#include "screens/kiosk_combo_picker_state.h"
#include "widgets/kiosk_diaporama_state.h"
#include "widgets/kiosk_media_rules.h"
#include "widgets/kiosk_record_values.h"

#include "client_patch_watch.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskFlowController;

class KioskCatalogViewState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskCatalogViewState)
    Q_PROPERTY(
        qorva::KioskFlowController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY languageChanged)
    Q_PROPERTY(qorva::KioskCatalogTexts texts READ texts NOTIFY languageChanged)
    // The shared texts, for the language and the restaurant's identity.
    Q_PROPERTY(qorva::KioskStrings strings READ strings NOTIFY stringsChanged)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY appearanceChanged)
    Q_PROPERTY(qorva::KioskIdentityValue identity READ identity NOTIFY appearanceChanged)
    // The menu layout's member name ("sidebarGrid", "topPillsGrid", "editorialList").
    Q_PROPERTY(QString menuLayout READ menuLayout NOTIFY appearanceChanged)
    Q_PROPERTY(qorva::KioskMediaResolver mediaResolver READ mediaResolver NOTIFY controllerChanged)
    // The client's clock, for the promo strip's slides.
    Q_PROPERTY(qorva::KioskSchedulerRef scheduler READ scheduler NOTIFY controllerChanged)
    // The promo strip's slides (kioskPromoBanner values), with the demo photographs in demo mode.
    Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)
    // The identity shows the strip and there is a slide.
    Q_PROPERTY(bool showsPromoStrip READ showsPromoStrip NOTIFY bannersChanged)
    // The pickers open now.
    Q_PROPERTY(int openPickerCount READ openPickerCount NOTIFY openPickerCountChanged)

public:
    explicit KioskCatalogViewState(QObject* parent = nullptr);
    ~KioskCatalogViewState() override;

    KioskFlowController* controller() const { return _controller; }
    void setController(KioskFlowController* controller);
    bool isArabic() const { return _isArabic; }
    void setIsArabic(bool isArabic);

    KioskCatalogTexts texts() const { return KioskCatalogTexts(_isArabic); }
    const KioskStrings& strings() const { return _strings; }
    bool demoMode() const { return _demoMode; }
    const KioskIdentityValue& identity() const { return _identity; }
    QString menuLayout() const { return _menuLayout; }
    const KioskMediaResolver& mediaResolver() const { return _mediaResolver; }
    KioskSchedulerRef scheduler() const;
    const QVariantList& banners() const { return _banners; }
    bool showsPromoStrip() const { return _showsPromoStrip; }
    int openPickerCount() const { return static_cast<int>(_pickers.size()); }

    // The client's product with this id now (an empty product when it has none).
    Q_INVOKABLE qorva::KioskProductValue product(qint64 productId) const;
    Q_INVOKABLE bool hasProduct(qint64 productId) const;
    // The identity's subtitle of the category, trimmed; empty when it has none.
    Q_INVOKABLE QString categorySubtitle(const QString& category) const;

    // A picker for the active set menu with this id, on all the client's products; null when
    // there is no such menu, no controller, or the step is not the catalogue. The view shows it
    // and calls `releasePicker` once it has gone; its answer is applied by this object.
    Q_INVOKABLE qorva::KioskComboPickerState* openComboPicker(const QString& comboId);
    // Deletes a picker the view no longer shows (closing it without an answer first).
    Q_INVOKABLE void releasePicker(qorva::KioskComboPickerState* picker);

    // The answer of a picker opened for `menu`: the set menu goes into the cart when the
    // controller lives, the step is still the catalogue and the answer is not empty.
    void applyComboAnswer(const ComboMenu& menu, const QList<Product>& products);

Q_SIGNALS:
    void controllerChanged();
    void languageChanged();
    void stringsChanged();
    void appearanceChanged();
    void bannersChanged();
    void openPickerCountChanged();

private:
    // The client or the controller notified: the values are read again unless the client has
    // only patched products since they were last read.
    void _refresh();
    void _closePickersUnlessOnCatalog();
    void _forgetPicker(KioskComboPickerState* picker);

    QPointer<KioskFlowController> _controller;
    bool _isArabic = false;
    KioskStrings _strings;
    bool _demoMode = false;
    KioskIdentityValue _identity;
    QByteArray _identityJson;
    ClientPatchWatch _patchWatch;
    QString _menuLayout = QStringLiteral("sidebarGrid");
    KioskMediaResolver _mediaResolver;
    QVariantList _banners;
    QByteArray _bannersJson;
    bool _showsPromoStrip = false;
    QList<QPointer<KioskComboPickerState>> _pickers;
    QList<QMetaObject::Connection> _connections;
};

} // namespace qorva
