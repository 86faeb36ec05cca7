#pragma once

// The promo slideshow's state and rules: which slide is on screen, the one advance timer (on the
// Scheduler seam), whether the slide's Ken Burns motion runs, the rebuild rule for a new list of
// banners, and the layout numbers (compact layout, title padding, dots, readability shade).

#include "time/scheduler.h"
#include "widgets/kiosk_media_rules.h"
#include "widgets/kiosk_record_values.h"

#include <QAbstractListModel>
#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// A Scheduler for QML (the views' timers); an empty value means the system's.
struct KioskSchedulerRef {
    Q_GADGET
    QML_VALUE_TYPE(kioskScheduler)
public:
    Scheduler* scheduler = nullptr;
    Scheduler& get() const { return scheduler ? *scheduler : Scheduler::system(); }
    friend bool operator==(const KioskSchedulerRef&, const KioskSchedulerRef&) = default;
};

struct KioskInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const KioskInsets&, const KioskInsets&) = default;
};

// The picture of one slide.
struct KioskDiaporamaSlide {
    Q_GADGET
    QML_VALUE_TYPE(kioskDiaporamaSlide)
    Q_PROPERTY(qorva::KioskPromoBannerValue banner MEMBER banner CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString titleMotionKey MEMBER titleMotionKey CONSTANT)
    Q_PROPERTY(QString fit MEMBER fit CONSTANT)
    Q_PROPERTY(int alignment MEMBER alignment CONSTANT)
    Q_PROPERTY(bool letterboxed MEMBER letterboxed CONSTANT)
    Q_PROPERTY(bool kenBurns MEMBER kenBurns CONSTANT)
    Q_PROPERTY(QString transition MEMBER transition CONSTANT)

public:
    KioskPromoBannerValue banner;
    int index = 0;
    QString key;              // banner id, index and image path joined by "_"
    QString titleMotionKey;   // banner id and index joined by "_"
    QString fit;              // the media surface's fit
    int alignment = 0;        // Qt alignment flags
    bool letterboxed = false; // the poster and a 34 % veil behind the media
    bool kenBurns = false;
    QString transition; // "fade", "slide" or "zoom"
};

// The dots: one row per slide.
class KioskDiaporamaDotsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SlideIndexRole = Qt::UserRole + 1, ActiveRole, LabelRole, ObjectNameRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Inserts or removes rows at the end and marks the changed active rows.
    void sync(int count, int activeIndex);

private:
    int _count = 0;
    int _active = 0;
};

struct KioskDiaporamaLayout {
    Q_GADGET
    QML_VALUE_TYPE(kioskDiaporamaLayout)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(bool dotsShown MEMBER dotsShown CONSTANT)
    Q_PROPERTY(double paddingLeft READ paddingLeft CONSTANT)
    Q_PROPERTY(double paddingTop READ paddingTop CONSTANT)
    Q_PROPERTY(double paddingRight READ paddingRight CONSTANT)
    Q_PROPERTY(double paddingBottom READ paddingBottom CONSTANT)
    Q_PROPERTY(double titleMaxWidth MEMBER titleMaxWidth CONSTANT)
    Q_PROPERTY(double dotTouchHeight MEMBER dotTouchHeight CONSTANT)
    Q_PROPERTY(double dotSideSpace MEMBER dotSideSpace CONSTANT)
    Q_PROPERTY(double dotBottomSpace MEMBER dotBottomSpace CONSTANT)
    Q_PROPERTY(double activeDotWidth MEMBER activeDotWidth CONSTANT)
    Q_PROPERTY(double inactiveDotWidth MEMBER inactiveDotWidth CONSTANT)
    Q_PROPERTY(double dotHeight MEMBER dotHeight CONSTANT)

public:
    bool compact = false;
    bool dotsShown = false;
    KioskInsets padding;
    double titleMaxWidth = 0;
    double dotTouchHeight = 44;
    double dotSideSpace = 0;
    double dotBottomSpace = 0;
    double activeDotWidth = 0;
    double inactiveDotWidth = 0;
    double dotHeight = 0;
    double paddingLeft() const { return padding.left; }
    double paddingTop() const { return padding.top; }
    double paddingRight() const { return padding.right; }
    double paddingBottom() const { return padding.bottom; }
};

struct KioskDiaporamaRules {
    KioskDiaporamaRules() = delete;

    static constexpr int transitionMs = 520;
    static constexpr int dotAnimationMs = 240;

    // The slides: the banners, or the three built-in ones when there are none.
    static QList<KioskPromoBanner> slidesOf(const QList<KioskPromoBanner>& banners);
    // `width`/`height` none: unbounded. `contentPadding` already resolved for the direction.
    static KioskDiaporamaLayout layout(std::optional<double> width, std::optional<double> height,
                                       bool compact, bool showDots, int slideCount,
                                       std::optional<KioskInsets> contentPadding);
    // The shade's opacities at 0, 0.42 and 1 for an overlay darkness.
    static std::array<double, 3> shadeOpacities(double clampedOverlayDarkness);
    // Animated media (never moved by Ken Burns).
    static bool isSlideAnimated(const KioskPromoBanner& banner, const KioskMediaPathResolver& resolver);
    static bool kenBurnsApplies(const KioskPromoBanner& banner, bool animated, bool animationsDisabled);
    static KioskDiaporamaSlide slide(const KioskPromoBanner& banner, int index, bool animated,
                                     bool animationsDisabled);
    // The Ken Burns transform at controller value t: scale about the centre and a horizontal shift.
    static double kenBurnsScale(double t);
    static double kenBurnsShift(double t, bool compact);
    // Whether a new list of banners keeps the running slide's timer and motion.
    static bool keepsRunningSlide(const QList<KioskPromoBanner>& before,
                                  const QList<KioskPromoBanner>& after);
};

class KioskDiaporamaState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // kioskPromoBanner values; empty shows the three built-in banners.
    Q_PROPERTY(QVariantList banners READ bannerValues WRITE setBannerValues NOTIFY bannersChanged)
    Q_PROPERTY(QJSValue mediaPathResolver READ mediaPathResolver WRITE setMediaPathResolver NOTIFY
                   mediaPathResolverChanged)
    Q_PROPERTY(
        qorva::KioskSchedulerRef scheduler READ schedulerRef WRITE setSchedulerRef NOTIFY schedulerChanged)
    Q_PROPERTY(bool animationsDisabled READ animationsDisabled WRITE setAnimationsDisabled NOTIFY
                   animationsDisabledChanged)
    Q_PROPERTY(int slideCount READ slideCount NOTIFY slidesChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(qorva::KioskDiaporamaSlide currentSlide READ currentSlide NOTIFY currentChanged)
    Q_PROPERTY(qorva::KioskPromoBannerValue activeBanner READ activeBanner NOTIFY currentChanged)
    // The current slide's Ken Burns motion runs forward from 0 over `kenBurnsDurationMs`; a
    // new `kenBurnsRun` restarts it from 0; false holds it at 0.
    Q_PROPERTY(bool kenBurnsRunning READ kenBurnsRunning NOTIFY motionChanged)
    Q_PROPERTY(int kenBurnsRun READ kenBurnsRun NOTIFY motionChanged)
    Q_PROPERTY(int kenBurnsDurationMs READ kenBurnsDurationMs NOTIFY motionChanged)
    Q_PROPERTY(QAbstractItemModel* dots READ dots CONSTANT)

public:
    explicit KioskDiaporamaState(QObject* parent = nullptr);
    ~KioskDiaporamaState() override;

    QVariantList bannerValues() const { return _bannerValues; }
    void setBannerValues(const QVariantList& values);
    void setBanners(const QList<KioskPromoBanner>& banners);
    QJSValue mediaPathResolver() const { return _resolverValue; }
    void setMediaPathResolver(const QJSValue& resolver);
    void setResolver(KioskMediaPathResolver resolver);
    KioskSchedulerRef schedulerRef() const { return _scheduler; }
    void setSchedulerRef(const KioskSchedulerRef& scheduler);
    bool animationsDisabled() const { return _animationsDisabled; }
    void setAnimationsDisabled(bool disabled);

    const QList<KioskPromoBanner>& slides() const { return _slides; }
    int slideCount() const { return static_cast<int>(_slides.size()); }
    int currentIndex() const { return _currentIndex; }
    KioskDiaporamaSlide currentSlide() const;
    KioskPromoBannerValue activeBanner() const;
    bool kenBurnsRunning() const { return _kenBurnsRunning; }
    int kenBurnsRun() const { return _kenBurnsRun; }
    int kenBurnsDurationMs() const { return _kenBurnsDurationMs; }
    QAbstractItemModel* dots() { return &_dots; }
    // The pending advance timer, 0 when none.
    Scheduler::TimerId advanceTimer() const { return _advanceTimer; }
    bool started() const { return _onScreen; }

    // The view is on screen: starts the first slide's motion and timer (once).
    Q_INVOKABLE void start();
    // The view leaves the screen: the timer is cancelled and nothing runs any more.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void goToSlide(int index);

Q_SIGNALS:
    void bannersChanged();
    void mediaPathResolverChanged();
    void schedulerChanged();
    void animationsDisabledChanged();
    void slidesChanged();
    void currentChanged();
    void motionChanged();

private:
    void _startCurrentSlideMotionAndTimer();
    void _cancelTimer();
    void _syncDots();

    QVariantList _bannerValues;
    QList<KioskPromoBanner> _banners;
    QList<KioskPromoBanner> _slides;
    QJSValue _resolverValue;
    KioskMediaPathResolver _resolver;
    KioskSchedulerRef _scheduler;
    bool _animationsDisabled = false;
    int _currentIndex = 0;
    Scheduler::TimerId _advanceTimer = 0;
    bool _onScreen = false;
    bool _everStarted = false;
    bool _kenBurnsRunning = false;
    int _kenBurnsRun = 0;
    int _kenBurnsDurationMs = 0;
    bool _currentAnimated = false;
    KioskDiaporamaDotsModel _dots;
};

class KioskDiaporamaRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskDiaporamaRules)
    QML_SINGLETON
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)
    Q_PROPERTY(int dotAnimationMs READ dotAnimationMs CONSTANT)
    // The fixed tones: the letterbox veil (black at 34 %) and the inactive dots (white at 48 %).
    Q_PROPERTY(QColor veilColor READ veilColor CONSTANT)
    Q_PROPERTY(QColor inactiveDotColor READ inactiveDotColor CONSTANT)
public:
    using QObject::QObject;
    static QColor veilColor() { return QColor(0, 0, 0, 87); }
    static QColor inactiveDotColor() { return QColor(255, 255, 255, 122); }
    int transitionMs() const { return KioskDiaporamaRules::transitionMs; }
    int dotAnimationMs() const { return KioskDiaporamaRules::dotAnimationMs; }
    // `contentPadding`: null, or an object of left/right (or start/end), top and bottom.
    Q_INVOKABLE qorva::KioskDiaporamaLayout layout(double width, double height, bool compact, bool showDots,
                                                   int slideCount, const QVariant& contentPadding,
                                                   bool rightToLeft) const;
    Q_INVOKABLE QVariantList shadeOpacities(double clampedOverlayDarkness) const;
    Q_INVOKABLE double kenBurnsScale(double t) const { return KioskDiaporamaRules::kenBurnsScale(t); }
    Q_INVOKABLE double kenBurnsShift(double t, bool compact) const {
        return KioskDiaporamaRules::kenBurnsShift(t, compact);
    }
    Q_INVOKABLE QString dotLabel(int index) const;

    static std::optional<KioskInsets> insetsOf(const QVariant& value, bool rightToLeft);
};

} // namespace qorva
