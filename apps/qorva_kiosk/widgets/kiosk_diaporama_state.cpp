/*
 * Runs a slideshow of promo banners: it picks the slide on show, advances it on a one-shot timer
 * and works out the numbers the view draws with. The stateless rules decide layout, fit,
 * transition and motion, and the state object applies them to its current index. Control runs in a
 * loop: starting a slide arms the timer, whose callback moves to the next index, which starts that
 * slide and arms the timer again. New banners, a new scheduler and manual jumps feed into the same
 * restart step. The code relies on the slide list never being empty, because it takes its first
 * entry and uses its size as a divisor.
 */
#include "widgets/kiosk_diaporama_state.h"

#include "l10n/kiosk_strings.h"
#include "utils/animated_media_detector.h"
#include "widgets/kiosk_easing.h"
#include "widgets/kiosk_media_rules.h"

#include <algorithm>
#include <cmath>

namespace qorva {

// --- dots ------------------------------------------------------------------------------------

int KioskDiaporamaDotsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, meaning one of the dots, has no rows of its own.
    return parent.isValid() ? 0 : _count;
}

QVariant KioskDiaporamaDotsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int j = index.row();
    switch (role) {
    case SlideIndexRole:
        return j;
    case ActiveRole:
        return j == _active;
    case LabelRole:
        return KioskStrings::diaporamaDotLabel(j);
    case ObjectNameRole:
        return QStringLiteral("kiosk_diaporama_dot_") + QString::number(j);
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskDiaporamaDotsModel::roleNames() const {
    return {{SlideIndexRole, "slideIndex"},
            {ActiveRole, "active"},
            {LabelRole, "label"},
            {ObjectNameRole, "key"}};
}

// Brings the rows to the new count by changing only the tail, so views keep the delegates of
// surviving dots. Going from 5 slides with dot 4 active to 3 slides with dot 0 active removes rows
// 3 to 4, then reports a change for row 0 alone, since row 4 no longer exists.
void KioskDiaporamaDotsModel::sync(int count, int activeIndex) {
    const int oldActive = _active;
    if (count < _count) {
        beginRemoveRows({}, count, _count - 1);
        // The count has to change between the begin and end calls, as the Qt model contract
        // requires, so that views see the old size before and the new one after.
        _count = count;
        endRemoveRows();
    }
    // Set before any insertion, so that newly added rows already answer the active role with the
    // new index.
    _active = activeIndex;
    if (count > _count) {
        beginInsertRows({}, _count, count - 1);
        _count = count;
        endInsertRows();
    }
    if (oldActive != activeIndex) {
        for (int row : {oldActive, activeIndex})
            if (row >= 0 && row < _count)
                Q_EMIT dataChanged(index(row), index(row), {ActiveRole});
    }
}

// --- rules -----------------------------------------------------------------------------------

QList<KioskPromoBanner> KioskDiaporamaRules::slidesOf(const QList<KioskPromoBanner>& banners) {
    return banners.isEmpty() ? RestaurantVisualIdentity::defaultPromoBanners() : banners;
}

// Derives the layout from the box. A missing width or height never triggers compact mode, but a
// height below 300 or a width below 460 forces it even if the caller did not ask. An 800 by 250
// box with three slides, dots on and no padding given becomes compact, with sides of 12, top 10
// and bottom 26.
KioskDiaporamaLayout KioskDiaporamaRules::layout(std::optional<double> width, std::optional<double> height,
                                                 bool compact, bool showDots, int slideCount,
                                                 std::optional<KioskInsets> contentPadding) {
    KioskDiaporamaLayout l;
    const bool shortBox = height && *height < 300;
    const bool narrow = width && *width < 460;
    l.compact = compact || shortBox || narrow;
    l.dotsShown = showDots && slideCount >= 2;
    if (!contentPadding) {
        const double side = l.compact ? 12 : 34;
        l.padding.left = l.padding.right = side;
        l.padding.top = l.compact ? (height && *height < 180 ? 6 : 10) : 28;
        // Visible dots need extra room below the title, so they replace the side value here.
        l.padding.bottom = l.dotsShown ? (l.compact ? 26 : 40) : side;
    } else if (shortBox) {
        // In a short box the caller's padding is limited rather than used as given, so it cannot
        // eat up the height. At a height of 100, with dots shown, the top is held between 6 and 14
        // and the bottom between 22 and 24.
        const double h = *height;
        l.padding.left = std::clamp(contentPadding->left, 10.0, 28.0);
        l.padding.right = std::clamp(contentPadding->right, 10.0, 28.0);
        // The inner clamp keeps the upper bound at 6 or more. Without it, a height under about 43
        // would put the upper bound below the lower one, which is undefined behaviour for
        // std::clamp.
        l.padding.top = std::clamp(contentPadding->top, 6.0, std::clamp(0.14 * h, 6.0, 20.0));
        l.padding.bottom = l.dotsShown
                               ? std::clamp(contentPadding->bottom, 22.0, std::clamp(0.24 * h, 24.0, 36.0))
                               : std::clamp(contentPadding->bottom, 8.0, std::clamp(0.14 * h, 8.0, 20.0));
    } else {
        // A box that is compact only through its width or the caller's flag still gets the given
        // padding unchanged.
        l.padding = *contentPadding;
    }
    l.titleMaxWidth = l.compact ? 320 : 720;
    l.dotSideSpace = l.compact ? 5 : 7;
    l.dotBottomSpace = l.compact ? 8 : 12;
    l.activeDotWidth = l.compact ? 18 : 30;
    l.inactiveDotWidth = l.compact ? 6 : 9;
    l.dotHeight = l.compact ? 4 : 6;
    return l;
}

// Each stop scales or shifts the darkness and then clamps it, so some shade remains even at 0. A
// darkness of 0.4 gives 0.26, 0.18 and 0.64, while 0 gives the floors 0.12, 0.08 and 0.32.
std::array<double, 3> KioskDiaporamaRules::shadeOpacities(double o) {
    return {std::clamp(0.65 * o, 0.12, 0.55), std::clamp(0.45 * o, 0.08, 0.45),
            std::clamp(o + 0.24, 0.32, 0.88)};
}

// An animated video is settled at once. Otherwise only media of type "auto" is judged by its path,
// and only after the resolver has mapped it; with no resolver, or a blank result, the slide counts
// as still.
bool KioskDiaporamaRules::isSlideAnimated(const KioskPromoBanner& banner,
                                          const KioskMediaPathResolver& resolver) {
    if (banner.isAnimatedVideo())
        return true;
    if (!banner.hasMedia() || banner.mediaType != QLatin1String("auto"))
        return false;
    const std::optional<QString> resolved =
        resolver ? resolver(banner.imagePath.value_or(QString())) : std::nullopt;
    const QString path = resolved.value_or(QString()).trimmed();
    return !path.isEmpty() && AnimatedMediaDetector::isAnimatedMediaPath(path);
}

// A "contain" fit is excluded because it shows the whole picture, and zooming would push its edges
// out of view.
bool KioskDiaporamaRules::kenBurnsApplies(const KioskPromoBanner& banner, bool animated,
                                          bool animationsDisabled) {
    return !animationsDisabled && banner.transitionStyle == QLatin1String("kenBurns") && !animated &&
           banner.mediaFit != QLatin1String("contain");
}

KioskDiaporamaSlide KioskDiaporamaRules::slide(const KioskPromoBanner& banner, int index, bool animated,
                                               bool animationsDisabled) {
    KioskDiaporamaSlide s;
    s.banner = KioskPromoBannerValue(banner);
    s.index = index;
    // The key includes the image path, so a new picture under the same id and index counts as a
    // different slide, while the title's key below stays the same and does not change with it.
    s.key = banner.id + QLatin1Char('_') + QString::number(index) + QLatin1Char('_') +
            banner.imagePath.value_or(QString());
    s.titleMotionKey = banner.id + QLatin1Char('_') + QString::number(index);
    const QString& fit = banner.mediaFit;
    // An unknown fit falls back to "cover", so the view receives one of five known values.
    s.fit = (fit == QLatin1String("contain") || fit == QLatin1String("fill") ||
             fit == QLatin1String("fitWidth") || fit == QLatin1String("fitHeight"))
                ? fit
                : QStringLiteral("cover");
    s.alignment = banner.mediaAlignment == QLatin1String("top")      ? int(Qt::AlignTop | Qt::AlignHCenter)
                  : banner.mediaAlignment == QLatin1String("bottom") ? int(Qt::AlignBottom | Qt::AlignHCenter)
                                                                     : int(Qt::AlignCenter);
    s.letterboxed = banner.hasMedia() && fit != QLatin1String("cover") && fit != QLatin1String("fill");
    s.kenBurns = banner.hasMedia() && kenBurnsApplies(banner, animated, animationsDisabled);
    const QString& style = banner.transitionStyle;
    // Disabled animations override the banner's own style with a fade. Ken Burns slides also fade,
    // and any unrecognised style becomes a zoom.
    s.transition = animationsDisabled || style == QLatin1String("fade") || style == QLatin1String("kenBurns")
                       ? QStringLiteral("fade")
                   : style == QLatin1String("slide") ? QStringLiteral("slide")
                                                     : QStringLiteral("zoom");
    return s;
}

// Grows from 1 at t = 0 to 1.08 at t = 1, passing 1.04 halfway.
double KioskDiaporamaRules::kenBurnsScale(double t) {
    return 1 + 0.08 * KioskEasing::easeInOutSine.transform(t);
}

// Centred on zero, so the picture drifts from -9 to 9, or from -3 to 3 when compact, and is
// unshifted at t = 0.5.
double KioskDiaporamaRules::kenBurnsShift(double t, bool compact) {
    return (KioskEasing::easeInOutSine.transform(t) - 0.5) * (compact ? 6 : 18);
}

// Compares the list lengths and then four fields of the first banners. A different length forces a
// restart, and two empty lists count as equal because both show the built-in slides.
bool KioskDiaporamaRules::keepsRunningSlide(const QList<KioskPromoBanner>& before,
                                            const QList<KioskPromoBanner>& after) {
    if (before.size() != after.size())
        return false;
    if (before.isEmpty())
        return true;
    const KioskPromoBanner& a = before.first();
    const KioskPromoBanner& b = after.first();
    return a.id == b.id && a.durationSeconds == b.durationSeconds && a.mediaFit == b.mediaFit &&
           a.transitionStyle == b.transitionStyle;
}

// --- state -----------------------------------------------------------------------------------

KioskDiaporamaState::KioskDiaporamaState(QObject* parent) : QObject(parent) {
    // The slides must be filled first, as both the duration and the dots below are read from them.
    _slides = KioskDiaporamaRules::slidesOf(_banners);
    _kenBurnsDurationMs = _slides.first().clampedDurationSeconds() * 1000;
    _syncDots();
}

KioskDiaporamaState::~KioskDiaporamaState() {
    _cancelTimer();
}

void KioskDiaporamaState::setBannerValues(const QVariantList& values) {
    _bannerValues = values;
    setBanners(KioskPromoBannerValue::fromList(values));
}

void KioskDiaporamaState::setBanners(const QList<KioskPromoBanner>& banners) {
    const bool keeps = KioskDiaporamaRules::keepsRunningSlide(_banners, banners);
    _banners = banners;
    if (_bannerValues.size() != banners.size())
        _bannerValues = KioskPromoBannerValue::listOf(banners);
    _slides = KioskDiaporamaRules::slidesOf(_banners);
    // A shorter list can leave the index past its end. Going from 5 slides to 3 while on index 4
    // returns to the first slide, and the changed length also makes the restart below happen.
    if (_currentIndex >= slideCount())
        _currentIndex = 0;
    _syncDots();
    Q_EMIT bannersChanged();
    Q_EMIT slidesChanged();
    Q_EMIT currentChanged();
    if (!keeps)
        _startCurrentSlideMotionAndTimer();
}

// Does not re-examine the slide on show; the new resolver is first consulted the next time a slide
// is started.
void KioskDiaporamaState::setMediaPathResolver(const QJSValue& resolver) {
    _resolverValue = resolver;
    _resolver = KioskMediaRulesQml::resolverOf(resolver);
    Q_EMIT mediaPathResolverChanged();
}

void KioskDiaporamaState::setResolver(KioskMediaPathResolver resolver) {
    _resolver = std::move(resolver);
    Q_EMIT mediaPathResolverChanged();
}

void KioskDiaporamaState::setSchedulerRef(const KioskSchedulerRef& scheduler) {
    if (scheduler == _scheduler)
        return;
    // The timer id belongs to the old scheduler, so it has to be cancelled before that scheduler
    // is replaced. The slide then restarts with its full duration on the new one.
    _cancelTimer();
    _scheduler = scheduler;
    Q_EMIT schedulerChanged();
    _startCurrentSlideMotionAndTimer();
}

void KioskDiaporamaState::setAnimationsDisabled(bool disabled) {
    if (disabled == _animationsDisabled)
        return;
    _animationsDisabled = disabled;
    Q_EMIT animationsDisabledChanged();
    // Only a switch to reduced motion matters now: the running motion stops at 0. Motion is not
    // restarted when the setting is turned off again; the next slide starts it.
    if (disabled && _kenBurnsRunning) {
        _kenBurnsRunning = false;
        Q_EMIT motionChanged();
    }
    // The current slide's transition depends on this setting, so its readers must be told even
    // when no motion was running.
    Q_EMIT currentChanged();
}

KioskDiaporamaSlide KioskDiaporamaState::currentSlide() const {
    const KioskPromoBanner& banner = _slides.at(_currentIndex % slideCount());
    KioskDiaporamaSlide slide =
        KioskDiaporamaRules::slide(banner, _currentIndex, _currentAnimated, _animationsDisabled);
    // The rules only say whether the slide may move. This adds whether it is moving now, so the
    // value stays false before the start, after a stop, and after reduced motion has halted it.
    slide.kenBurns = slide.kenBurns && _kenBurnsRunning;
    return slide;
}

KioskPromoBannerValue KioskDiaporamaState::activeBanner() const {
    return KioskPromoBannerValue(_slides.at(_currentIndex % slideCount()));
}

// Works once per object: the flag is not cleared by a stop, so a later call returns early and the
// slideshow stays stopped.
void KioskDiaporamaState::start() {
    if (_everStarted)
        return;
    _everStarted = true;
    _onScreen = true;
    _startCurrentSlideMotionAndTimer();
}

void KioskDiaporamaState::stop() {
    // With this cleared, jumps are ignored and a change of banners or scheduler updates the data
    // without arming a timer.
    _onScreen = false;
    _cancelTimer();
    if (_kenBurnsRunning) {
        _kenBurnsRunning = false;
        Q_EMIT motionChanged();
    }
}

void KioskDiaporamaState::goToSlide(int index) {
    if (!_onScreen)
        return;
    const int count = slideCount();
    // Wraps in both directions. The extra addition is needed because % keeps the sign in C++: with
    // 3 slides, -1 becomes 2 and 3 becomes 0.
    _currentIndex = ((index % count) + count) % count;
    _syncDots();
    _startCurrentSlideMotionAndTimer();
}

void KioskDiaporamaState::_cancelTimer() {
    if (_advanceTimer != 0) {
        _scheduler.get().cancel(_advanceTimer);
        _advanceTimer = 0;
    }
}

void KioskDiaporamaState::_syncDots() {
    _dots.sync(slideCount(), _currentIndex);
}

// The single place where a timer is armed. Cancelling first, even when off screen, keeps at most
// one advance pending. State is updated before the signals go out, so listeners read values that
// belong together.
void KioskDiaporamaState::_startCurrentSlideMotionAndTimer() {
    _cancelTimer();
    if (!_onScreen)
        return;
    const KioskPromoBanner& banner = _slides.at(_currentIndex % slideCount());
    const int d = banner.clampedDurationSeconds();
    // Motion and timer share one duration, so a 6 second slide moves for 6000 ms and is then
    // replaced.
    _kenBurnsDurationMs = d * 1000;
    _currentAnimated = KioskDiaporamaRules::isSlideAnimated(banner, _resolver);
    _kenBurnsRunning = KioskDiaporamaRules::kenBurnsApplies(banner, _currentAnimated, _animationsDisabled);
    // Two moving slides in a row leave the running flag true, so the counter is what tells the
    // view to begin again from 0.
    if (_kenBurnsRunning)
        ++_kenBurnsRun;
    // A lone slide has nothing to advance to, so its motion runs without a timer.
    if (slideCount() >= 2) {
        QPointer<KioskDiaporamaState> guard(this);
        _advanceTimer = _scheduler.get().singleShot(std::chrono::seconds(d), [guard] {
            if (!guard)
                return;
            // The timer has fired, so its id is dropped before the jump; otherwise the restart
            // would try to cancel a spent timer.
            guard->_advanceTimer = 0;
            if (guard->_onScreen)
                guard->goToSlide(guard->_currentIndex + 1);
        });
    }
    Q_EMIT motionChanged();
    Q_EMIT currentChanged();
}

// --- QML rules -------------------------------------------------------------------------------

std::optional<KioskInsets> KioskDiaporamaRulesQml::insetsOf(const QVariant& value, bool rightToLeft) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return std::nullopt;
    KioskInsets insets;
    insets.top = map.value(QStringLiteral("top")).toDouble();
    insets.bottom = map.value(QStringLiteral("bottom")).toDouble();
    // Either directional key makes left and right ignored. With start 20 and end 8, a
    // right-to-left layout gets left 8 and right 20.
    if (map.contains(QStringLiteral("start")) || map.contains(QStringLiteral("end"))) {
        const double start = map.value(QStringLiteral("start")).toDouble();
        const double end = map.value(QStringLiteral("end")).toDouble();
        insets.left = rightToLeft ? end : start;
        insets.right = rightToLeft ? start : end;
    } else {
        insets.left = map.value(QStringLiteral("left")).toDouble();
        insets.right = map.value(QStringLiteral("right")).toDouble();
    }
    return insets;
}

KioskDiaporamaLayout KioskDiaporamaRulesQml::layout(double width, double height, bool compact, bool showDots,
                                                    int slideCount, const QVariant& contentPadding,
                                                    bool rightToLeft) const {
    // NaN, infinite and negative sizes count as unbounded, so they do not force compact mode,
    // whereas 0 is a real size and does.
    auto bounded = [](double v) {
        return std::isfinite(v) && v >= 0 ? std::optional<double>(v) : std::nullopt;
    };
    return KioskDiaporamaRules::layout(bounded(width), bounded(height), compact, showDots, slideCount,
                                       insetsOf(contentPadding, rightToLeft));
}

QVariantList KioskDiaporamaRulesQml::shadeOpacities(double clampedOverlayDarkness) const {
    const auto o = KioskDiaporamaRules::shadeOpacities(clampedOverlayDarkness);
    return {o[0], o[1], o[2]};
}

QString KioskDiaporamaRulesQml::dotLabel(int index) const {
    return KioskStrings::diaporamaDotLabel(index);
}

} // namespace qorva
