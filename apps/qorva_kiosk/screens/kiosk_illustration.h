#pragma once

// The base of the kiosk's small vector drawings (eating in, taking away, card, counter, table
// tent): a square of side `size` whose shapes are painted with QPainter in fractions of the box,
// in the theme's colours and a few fixed tones of their own. A drawing repaints whenever any of
// its inputs changes.

#include "theme/kiosk_theme_tokens.h"

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace qorva {

// The fixed tones of the drawings, by palette.
struct KioskIllustrationTones {
    QColor halo;        // the background disc
    QColor ink;         // outlines, table top, bars
    QColor clocheBody;  // the dine-in cloche
    QColor ticketPaper; // the counter ticket
    QColor bagFront;    // kraft
    QColor bagSide;     // darker kraft
    QColor chip;        // the bank card's gold chip

    static KioskIllustrationTones of(bool isLight);
};

class KioskIllustration : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qorva::KioskThemeTokens tokens READ tokens WRITE setTokens NOTIFY tokensChanged)
    // The square's side; the item's implicit width and height.
    Q_PROPERTY(double size READ side WRITE setSide NOTIFY sizeChanged)

public:
    explicit KioskIllustration(QQuickItem* parent = nullptr);

    const KioskThemeTokens& tokens() const { return _tokens; }
    void setTokens(const KioskThemeTokens& tokens);
    double side() const { return _side; }
    void setSide(double side);

    void paint(QPainter* painter) override;
    // The drawing as the item paints it, into a transparent image of the item's size (or of
    // `size` when given), for tests and previews.
    QImage render(QSize size = {}) const;

    // Draws into a box of `box` (w x h) from its top-left corner.
    virtual void paintDrawing(QPainter& painter, QSizeF box) const = 0;

Q_SIGNALS:
    void tokensChanged();
    void sizeChanged();

protected:
    // Schedules a repaint after an input changed.
    void inputChanged() { update(); }

    KioskIllustrationTones tones() const { return KioskIllustrationTones::of(_tokens.isLight); }
    // Black at `light` opacity on the light palette, at `dark` on the dark ones.
    QColor shadowColor(double light, double dark) const;

private:
    KioskThemeTokens _tokens;
    double _side = 0;
};

// `color` at `opacity` times its own alpha.
QColor kioskWithOpacity(QColor color, double opacity);

} // namespace qorva
