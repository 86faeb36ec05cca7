// Draws the demo restaurant's pictures: one plated dish or drink per file, on a table, written
// as JPEG. Usage: kiosk_demo_food OUTPUT_DIR
// The drawings are deterministic: the same build writes the same files.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>

namespace {

// The dish functions hard-code their coordinates for this canvas, with most plates centred at x =
// 240, so changing either number means moving the drawings too. The hero picture has its own size
// in main.
constexpr int kWidth = 480;
constexpr int kHeight = 360;

using Rng = std::mt19937;

// Each call advances the caller's generator, so adding, removing or reordering a draw changes
// everything random that follows in the same dish. Where two calls share one argument list, C++
// leaves their order open, so another compiler may give a different picture.
double uniform(Rng& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// Fills the whole of r, then draws the grain from a private generator with a fixed seed. The table
// therefore never disturbs a dish's own random sequence, and two tables of the same size get the
// same grain.
void table(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
    // Wood grain.
    Rng rng(7);
    p.setPen(QPen(QColor(0, 0, 0, 18), 2));
    for (int i = 0; i < 14; ++i) {
        const double y = r.top() + uniform(rng, 0, r.height());
        QPainterPath grain(QPointF(r.left(), y));
        // Both ends of a line share y and only the control points stray, by up to 12 pixels, so
        // the grain bends but stays level overall.
        grain.cubicTo(QPointF(r.left() + r.width() * 0.3, y + uniform(rng, -12, 12)),
                      QPointF(r.left() + r.width() * 0.7, y + uniform(rng, -12, 12)), QPointF(r.right(), y));
        p.drawPath(grain);
    }
}

// A radial gradient is circular, so the shadow is drawn as a circle of radius rx and squashed to
// ry by the painter. rx must not be zero. The pen and brush are set before save(), so they stay
// changed for the caller.
void softShadow(QPainter& p, const QPointF& c, double rx, double ry) {
    QRadialGradient g(c, rx);
    g.setColorAt(0, QColor(0, 0, 0, 90));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.save();
    // Moving c to the origin and back keeps the centre fixed while scaling. With rx = 90 and ry =
    // 30 the factor is 1/3, and a point 90 below c lands 30 below it.
    p.translate(c);
    p.scale(1.0, ry / rx);
    p.translate(-c);
    p.drawEllipse(c, rx, rx);
    p.restore();
}

// A round plate seen from above at a slant.
void plate(QPainter& p, const QPointF& c, double rx, double ry, QColor rim = QColor(246, 244, 240)) {
    // Painted first, because the plate must cover it. The offset and the extra 8 percent let it
    // show mainly at the lower right.
    softShadow(p, c + QPointF(8, 14), rx * 1.08, ry * 1.08);
    p.setPen(QPen(QColor(210, 205, 198), 1.5));
    p.setBrush(rim);
    p.drawEllipse(c, rx, ry);
    // The gradient radius follows the horizontal axis only. For a 170 by 120 plate it is 122.4,
    // while the well ends 86.4 above and below the centre, so those edges stay lighter than the
    // sides.
    QRadialGradient well(c, rx * 0.72);
    well.setColorAt(0, QColor(255, 255, 255));
    well.setColorAt(1, QColor(232, 229, 224));
    p.setBrush(well);
    p.setPen(QPen(QColor(220, 215, 208), 1));
    p.drawEllipse(c, rx * 0.72, ry * 0.72);
}

// Draws around a local origin at c, so the off-centre highlight turns together with the shape.
// save() and restore() keep the caller's pen, brush and transform intact. The rotation is in
// degrees.
void blob(QPainter& p, const QPointF& c, double rx, double ry, QColor color, double rotation = 0) {
    p.save();
    p.translate(c);
    p.rotate(rotation);
    QRadialGradient g(QPointF(-rx * 0.3, -ry * 0.3), std::max(rx, ry) * 1.3);
    g.setColorAt(0, color.lighter(125));
    g.setColorAt(1, color.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

// Two quadratic curves join the tips. Such a curve reaches only half the height of its control
// point, so the leaf is 0.35 of its length across at the widest: 14 for a length of 40. The
// caller's painter state is restored.
void leaf(QPainter& p, const QPointF& c, double length, double rotation, QColor color) {
    p.save();
    p.translate(c);
    p.rotate(rotation);
    QPainterPath path(QPointF(-length / 2, 0));
    path.quadTo(QPointF(0, -length * 0.35), QPointF(length / 2, 0));
    path.quadTo(QPointF(0, length * 0.35), QPointF(-length / 2, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.setPen(QPen(color.lighter(140), 1.2));
    p.drawLine(QPointF(-length / 2, 0), QPointF(length / 2, 0));
    p.restore();
}

// r bounds the glass, whose sides lean inwards by a tenth of the width each towards the bottom.
// fill is the share of the height that the liquid takes, from 0 to 1.
void glass(QPainter& p, const QRectF& r, QColor drink, double fill) {
    softShadow(p, QPointF(r.center().x() + 10, r.bottom()), r.width() * 0.7, r.width() * 0.18);
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.right(), r.top());
    body.lineTo(r.right() - r.width() * 0.1, r.bottom());
    body.lineTo(r.left() + r.width() * 0.1, r.bottom());
    body.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255, 150), 2));
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawPath(body);
    const double top = r.bottom() - r.height() * fill;
    QPainterPath liquid;
    // How far the slanted wall has moved in at the liquid's surface. For a glass 140 by 250 with
    // its top at 60 and a fill of 0.78, the surface is at 115 and the inset is 14 * 55 / 250 =
    // 3.08. The further 3 pixels keep the drink off the wall.
    const double inset = r.width() * 0.1 * (top - r.top()) / r.height();
    liquid.moveTo(r.left() + inset + 3, top);
    liquid.lineTo(r.right() - inset - 3, top);
    liquid.lineTo(r.right() - r.width() * 0.1 - 3, r.bottom() - 3);
    liquid.lineTo(r.left() + r.width() * 0.1 + 3, r.bottom() - 3);
    liquid.closeSubpath();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, drink.lighter(120));
    g.setColorAt(0.5, drink);
    g.setColorAt(1, drink.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(liquid);
    // The reflection comes last so that it crosses both the drink and the empty part of the glass.
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(r.left() + r.width() * 0.18, r.top() + 8, r.width() * 0.08, r.height() * 0.8));
}

void citrusSlice(QPainter& p, const QPointF& c, double r, QColor flesh) {
    p.setPen(Qt::NoPen);
    p.setBrush(flesh.darker(130));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(255, 252, 235));
    p.drawEllipse(c, r * 0.88, r * 0.88);
    p.setBrush(flesh);
    // drawPie counts in sixteenths of a degree. Each of the eight segments owns 720 units, starts
    // 40 in and spans 640, which leaves a 5 degree gap where the pale disc shows through.
    for (int i = 0; i < 8; ++i) {
        p.drawPie(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6), i * 45 * 16 + 40, 45 * 16 - 80);
    }
}

// The centres of the sticks scatter within 38 across and 20 down of c. The draws come from the
// caller's generator, so a new count also shifts whatever the caller draws at random afterwards.
void fries(QPainter& p, const QPointF& c, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(c + QPointF(uniform(rng, -38, 38), uniform(rng, -20, 20)));
        p.rotate(uniform(rng, -70, 70));
        QLinearGradient g(QPointF(-4, 0), QPointF(4, 0));
        g.setColorAt(0, QColor(233, 178, 60));
        g.setColorAt(1, QColor(250, 214, 110));
        p.setPen(QPen(QColor(196, 138, 40), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(-4, -26, 8, 52), 2, 2);
        p.restore();
    }
}

void saladeCesar(QPainter& p) {
    Rng rng(11);
    plate(p, {240, 190}, 170, 120);
    // The leaves form the bed and must precede the toppings. Truncation to int gives hues from 85
    // to 109, which are all greens, with varying brightness.
    for (int i = 0; i < 22; ++i)
        leaf(p, QPointF(240 + uniform(rng, -90, 90), 190 + uniform(rng, -55, 55)), uniform(rng, 50, 80),
             uniform(rng, 0, 180),
             QColor::fromHsv(int(uniform(rng, 85, 110)), 170, int(uniform(rng, 140, 210))));
    for (int i = 0; i < 7; ++i)
        blob(p, QPointF(240 + uniform(rng, -60, 60), 190 + uniform(rng, -35, 35)), 18, 9,
             QColor(226, 190, 140), uniform(rng, 0, 180));
    p.setPen(QPen(QColor(150, 110, 60), 1));
    for (int i = 0; i < 10; ++i) {
        p.setBrush(QColor(214, 170, 100));
        // This point is the top left corner of the square, not its centre, so the pieces sit 6
        // pixels further right and down than the ranges suggest.
        const QPointF at(240 + uniform(rng, -80, 80), 190 + uniform(rng, -45, 45));
        p.drawRoundedRect(QRectF(at, QSizeF(12, 12)), 3, 3);
    }
    // Without this the outline of the squares would also ring the pale flakes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 225));
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(QPointF(240 + uniform(rng, -70, 70), 190 + uniform(rng, -40, 40)), 8, 3);
}

void burrataTomates(QPainter& p) {
    Rng rng(13);
    plate(p, {240, 190}, 170, 120);
    // One tomato every 45 degrees on an ellipse of 92 by 58: i = 0 lands at (332, 190) and i = 2
    // at (240, 248). Indices 0, 3 and 6 are yellow, the others red.
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 45.0 * std::numbers::pi / 180.0;
        const QPointF at(240 + std::cos(angle) * 92, 190 + std::sin(angle) * 58);
        const QColor tomato = i % 3 == 0 ? QColor(240, 160, 30) : QColor(214, 40, 40);
        blob(p, at, 26, 19, tomato);
        // blob() restores the painter, so this highlight is outlined with the thin grey pen that
        // plate() left set.
        p.setBrush(tomato.lighter(150));
        p.drawEllipse(at, 9, 6);
    }
    // Drawn after the ring so that it lies in front: its upper edge at 142 covers part of the top
    // tomato, which reaches down to 151.
    blob(p, {240, 186}, 56, 44, QColor(250, 248, 240));
    p.setPen(QPen(QColor(60, 110, 30, 160), 3));
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock, so the arc runs from
    // 20 to 160 degrees over the top of the ball.
    p.drawArc(QRectF(205, 160, 70, 50), 20 * 16, 140 * 16);
    for (int i = 0; i < 4; ++i)
        leaf(p, QPointF(230 + i * 10, 150 + uniform(rng, -5, 5)), 30, uniform(rng, -40, 40),
             QColor(46, 125, 50));
}

void smashBurger(QPainter& p) {
    Rng rng(17);
    plate(p, {240, 235}, 190, 90);
    // The fries come before the burger, which then hides any that reach behind it.
    fries(p, {370, 215}, 12, rng);
    const double cx = 210;
    // Bottom bun, patty, cheese, lettuce, top bun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 128, 58));
    // The layers are stacked from the bottom up and overlap: the bun starts at 225 and the patty
    // ends at 230, so each later layer covers the seam.
    p.drawRoundedRect(QRectF(cx - 95, 225, 190, 34), 16, 16);
    p.setBrush(QColor(92, 52, 30));
    p.drawRoundedRect(QRectF(cx - 100, 196, 200, 34), 14, 14);
    QPainterPath cheese;
    cheese.moveTo(cx - 100, 196);
    cheese.lineTo(cx + 100, 196);
    cheese.lineTo(cx + 80, 222);
    cheese.lineTo(cx + 40, 200);
    cheese.lineTo(cx - 20, 226);
    cheese.lineTo(cx - 70, 202);
    cheese.closeSubpath();
    p.setBrush(QColor(250, 190, 40));
    p.drawPath(cheese);
    p.setBrush(QColor(96, 170, 60));
    // Eleven scallops, each 20 wide, run from cx - 105 to cx + 115. The closing lines then return
    // along the upper edge, which the top bun covers for the most part.
    QPainterPath lettuce(QPointF(cx - 105, 192));
    for (int i = 0; i <= 10; ++i)
        lettuce.quadTo(QPointF(cx - 95 + i * 20, 204), QPointF(cx - 85 + i * 20, 190));
    lettuce.lineTo(cx + 105, 184);
    lettuce.lineTo(cx - 105, 184);
    p.drawPath(lettuce);
    QLinearGradient bun(QPointF(cx, 110), QPointF(cx, 190));
    bun.setColorAt(0, QColor(226, 150, 70));
    bun.setColorAt(1, QColor(180, 104, 40));
    p.setBrush(bun);
    QPainterPath top(QPointF(cx - 100, 190));
    // The curve does not reach its control points at y = 100. It peaks three quarters of the way
    // there, at 190 - 0.75 * 90 = 122.5.
    top.cubicTo(QPointF(cx - 100, 100), QPointF(cx + 100, 100), QPointF(cx + 100, 190));
    top.closeSubpath();
    p.drawPath(top);
    p.setBrush(QColor(250, 238, 200));
    for (int i = 0; i < 16; ++i) {
        p.save();
        p.translate(cx + uniform(rng, -70, 70), uniform(rng, 128, 165));
        p.rotate(uniform(rng, 0, 180));
        p.drawEllipse(QPointF(0, 0), 4, 2);
        p.restore();
    }
}

void entrecoteFrites(QPainter& p) {
    Rng rng(19);
    plate(p, {240, 190}, 180, 120);
    fries(p, {330, 180}, 16, rng);
    p.save();
    p.translate(190, 195);
    p.rotate(-12);
    QPainterPath steak;
    steak.addRoundedRect(QRectF(-90, -50, 170, 100), 45, 45);
    QRadialGradient g(QPointF(-20, -20), 120);
    g.setColorAt(0, QColor(150, 72, 40));
    g.setColorAt(1, QColor(86, 38, 20));
    p.setPen(QPen(QColor(70, 30, 15), 2));
    p.setBrush(g);
    p.drawPath(steak);
    // Keeps the sear marks inside the meat: the one for i = -2 starts at x = -112, beyond the left
    // edge at -90. The restore() below also lifts the clip, without which the herbs would be cut
    // off.
    p.setClipPath(steak);
    p.setPen(QPen(QColor(40, 18, 8, 200), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(-60 + i * 26, -36), QPointF(-20 + i * 26, 36));
    p.restore();
    for (int i = 0; i < 5; ++i)
        leaf(p, QPointF(150 + i * 14, 130), 22, 60 + i * 20, QColor(56, 120, 40));
}

void supremeVolaille(QPainter& p) {
    Rng rng(23);
    plate(p, {240, 190}, 175, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 214, 160, 230));
    p.drawEllipse(QPointF(235, 200), 120, 68);
    // The beans step down 9 pixels at a time from 160 to 232, and only their sideways position and
    // tilt are random. The meat is painted later and lies over their inner ends.
    for (int i = 0; i < 9; ++i) {
        p.save();
        p.translate(330 + uniform(rng, -20, 20), 160 + i * 9);
        p.rotate(uniform(rng, -20, 20));
        p.setBrush(QColor(70, 140, 50));
        p.drawRoundedRect(QRectF(-30, -3, 60, 6), 3, 3);
        p.restore();
    }
    p.save();
    p.translate(210, 195);
    p.rotate(8);
    QPainterPath breast(QPointF(-80, 10));
    breast.cubicTo(QPointF(-70, -60), QPointF(60, -60), QPointF(85, -5));
    breast.cubicTo(QPointF(70, 45), QPointF(-50, 55), QPointF(-80, 10));
    QRadialGradient g(QPointF(0, -20), 110);
    g.setColorAt(0, QColor(244, 196, 110));
    g.setColorAt(1, QColor(196, 124, 50));
    p.setBrush(g);
    p.setPen(QPen(QColor(170, 100, 40), 1.5));
    p.drawPath(breast);
    p.setPen(QPen(QColor(150, 80, 30, 160), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(-40 + i * 35, -25), QPointF(-20 + i * 35, 25));
    p.restore();
}

void citronnadeMenthe(QPainter& p) {
    Rng rng(29);
    glass(p, QRectF(170, 60, 140, 250), QColor(240, 232, 140, 210), 0.78);
    // The cubes stay between 190 and 290 across and 130 and 250 down, which keeps them within the
    // drink, whose surface is at 115.
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRoundedRect(QRectF(190 + uniform(rng, 0, 70), 130 + uniform(rng, 0, 90), 30, 30), 6, 6);
    }
    citrusSlice(p, {200, 120}, 26, QColor(236, 220, 60));
    for (int i = 0; i < 5; ++i)
        leaf(p, QPointF(265 + i * 8, 70 + uniform(rng, -6, 6)), 34, -60 + i * 28, QColor(40, 150, 70));
    // The straw is painted last, over the glass and the mint, and starts 20 pixels above the rim.
    p.setPen(QPen(QColor(60, 170, 120), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(275, 40), QPointF(255, 250));
}

void jusOrange(QPainter& p) {
    glass(p, QRectF(175, 70, 130, 240), QColor(250, 150, 20, 235), 0.82);
    // Centred 5 pixels inside the right rim, so the slice straddles the wall of the glass.
    citrusSlice(p, {300, 90}, 34, QColor(250, 140, 20));
    citrusSlice(p, {110, 290}, 40, QColor(250, 140, 20));
    blob(p, {390, 280}, 44, 42, QColor(245, 130, 20));
    leaf(p, QPointF(400, 236), 40, -30, QColor(50, 130, 50));
}

void espressoArabica(QPainter& p) {
    Rng rng(31);
    plate(p, {240, 200}, 150, 100);
    softShadow(p, {250, 205}, 90, 60);
    p.setPen(QPen(QColor(215, 210, 200), 2));
    p.setBrush(QColor(252, 250, 246));
    p.drawEllipse(QPointF(240, 190), 84, 62);
    // The handle starts 10 pixels inside the cup's right edge at 324, so the two shapes join
    // without a gap.
    p.drawRoundedRect(QRectF(314, 172, 46, 26), 12, 12);
    // The radius equals the half width of the coffee but exceeds its half height of 48. The
    // darkest tone therefore appears at the left and right, while the upper and lower edges only
    // reach about 0.7.
    QRadialGradient crema(QPointF(240, 186), 68);
    crema.setColorAt(0, QColor(176, 112, 60));
    crema.setColorAt(0.7, QColor(120, 66, 30));
    crema.setColorAt(1, QColor(60, 30, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(crema);
    p.drawEllipse(QPointF(240, 188), 68, 48);
    p.setBrush(QColor(80, 44, 20));
    for (int i = 0; i < 6; ++i)
        blob(p, QPointF(110 + uniform(rng, -20, 20), 300 + uniform(rng, -12, 12)), 9, 6, QColor(74, 40, 20),
             uniform(rng, 0, 180));
}

void fondantChocolat(QPainter& p) {
    Rng rng(37);
    plate(p, {240, 200}, 170, 115);
    softShadow(p, {248, 232}, 90, 30);
    QLinearGradient side(QPointF(160, 0), QPointF(320, 0));
    side.setColorAt(0, QColor(60, 30, 18));
    side.setColorAt(0.5, QColor(96, 52, 30));
    side.setColorAt(1, QColor(50, 24, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    // A rectangle and an ellipse at its foot make the side of a cylinder, and the lighter ellipse
    // at y = 150 closes it as the top face. The top must follow the side to cover its straight
    // upper edge.
    p.drawRect(QRectF(165, 150, 150, 80));
    p.drawEllipse(QPointF(240, 230), 75, 24);
    p.setBrush(QColor(110, 62, 36));
    p.drawEllipse(QPointF(240, 150), 75, 24);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 120; ++i)
        p.drawEllipse(QPointF(240 + uniform(rng, -60, 60), 150 + uniform(rng, -16, 16)), 1.4, 1.4);
    // The path is left open, and filling joins its last point to the first. It begins left of the
    // cake's edge at 315, so the sauce appears to flow out of the side.
    QPainterPath lava(QPointF(300, 215));
    lava.quadTo(QPointF(330, 250), QPointF(360, 240));
    lava.quadTo(QPointF(340, 262), QPointF(296, 238));
    p.setBrush(QColor(70, 32, 16));
    p.drawPath(lava);
    blob(p, {150, 250}, 14, 14, QColor(200, 20, 50));
    blob(p, {170, 262}, 11, 11, QColor(120, 20, 80));
    leaf(p, QPointF(245, 132), 24, -20, QColor(50, 140, 60));
}

void tiramisuCafe(QPainter& p) {
    Rng rng(41);
    plate(p, {240, 205}, 170, 110);
    const QRectF block(150, 130, 180, 110);
    // Listed from the bottom up: each layer is 27.5 high, the first from 212.5 to 240 and the last
    // from 130 to 157.5.
    const QColor layers[] = {QColor(120, 72, 40), QColor(246, 236, 214), QColor(140, 86, 48),
                             QColor(248, 240, 222)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(layers[i]);
        p.drawRect(QRectF(block.left(), block.bottom() - (i + 1) * block.height() / 4, block.width(),
                          block.height() / 4));
    }
    // The upper face is the block's top edge shifted 30 right and 24 up, which gives the slanted
    // view.
    QPainterPath topFace;
    topFace.moveTo(block.topLeft());
    topFace.lineTo(block.topRight());
    topFace.lineTo(block.right() + 30, block.top() - 24);
    topFace.lineTo(block.left() + 30, block.top() - 24);
    topFace.closeSubpath();
    p.setBrush(QColor(104, 62, 36));
    p.drawPath(topFace);
    p.setBrush(QColor(80, 46, 26, 200));
    for (int i = 0; i < 160; ++i)
        p.drawEllipse(
            QPointF(block.left() + 20 + uniform(rng, 0, block.width()), block.top() - uniform(rng, 2, 22)),
            1.3, 1.3);
    for (int i = 0; i < 3; ++i)
        blob(p, QPointF(345 + i * 16, 250 - i * 6), 8, 5, QColor(60, 34, 18), 30);
}

// Reuses the dish functions unchanged on one shared table. This works because they never paint a
// background themselves, and a dish that did would cover its neighbours. Later dishes lie over
// earlier ones.
void heroAttract(QPainter& p, const QSize& size) {
    Rng rng(43);
    table(p, QRectF(QPointF(0, 0), QSizeF(size)), QColor(96, 62, 40), QColor(52, 32, 22));
    // Puts the dish's point (240, 190) at origin and scales around it. With origin (470, 600) and
    // scale 0.55, the corner of the juice glass at (175, 70) lands at (434.25, 534). The restore()
    // also discards the pens and brushes the dish left behind.
    const auto at = [&](const QPointF& origin, double scale, const std::function<void(QPainter&)>& dish) {
        p.save();
        p.translate(origin);
        p.scale(scale, scale);
        p.translate(-240, -190);
        dish(p);
        p.restore();
    };
    at({300, 240}, 1.0, smashBurger);
    at({190, 560}, 0.8, entrecoteFrites);
    at({470, 600}, 0.55, jusOrange);
    at({420, 860}, 0.7, saladeCesar);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        p.setBrush(QColor(255, 255, 255, int(uniform(rng, 10, 40))));
        p.drawEllipse(QPointF(uniform(rng, 0, size.width()), uniform(rng, 0, size.height())), 2, 2);
    }
}

// The format is named explicitly and does not depend on the file extension. A failure is reported
// here with its path, so callers only need to pass the result on.
bool save(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpg");
    writer.setQuality(78);
    if (!writer.write(image)) {
        std::fprintf(stderr, "kiosk_demo_food: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool drawDish(const QString& dir, const char* name, void (*dish)(QPainter&), QColor top, QColor bottom) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A new QImage holds undefined pixels, so the table has to cover the full canvas before the
    // dish is drawn.
    table(p, QRectF(0, 0, kWidth, kHeight), top, bottom);
    dish(p);
    // Painting must be finished before the image is handed to the writer.
    p.end();
    return save(image, dir + u'/' + QLatin1String(name));
}

} // namespace

// Returns 2 for wrong usage, 1 if the directory or any picture could not be written, and 0
// otherwise.
int main(int argc, char** argv) {
    // Painting on a QImage without text needs no GUI application, so the tool also runs without a
    // display.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kiosk_demo_food OUTPUT_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the directory already exists, so repeated runs overwrite the
    // earlier pictures.
    if (!QDir().mkpath(dir))
        return 1;
    const QColor oak(150, 104, 66), oakDark(104, 68, 42);
    const QColor slate(70, 74, 80), slateDark(40, 42, 46);
    const QColor linen(226, 216, 200), linenDark(196, 184, 166);
    bool ok = true;
    // &= always evaluates its right side, unlike &&, so one failed picture does not stop the rest
    // but still makes the exit code 1.
    ok &= drawDish(dir, "salade_cesar.jpg", saladeCesar, linen, linenDark);
    ok &= drawDish(dir, "burrata_tomates.jpg", burrataTomates, slate, slateDark);
    ok &= drawDish(dir, "smash_burger.jpg", smashBurger, oak, oakDark);
    ok &= drawDish(dir, "entrecote_frites.jpg", entrecoteFrites, slate, slateDark);
    ok &= drawDish(dir, "supreme_volaille.jpg", supremeVolaille, linen, linenDark);
    ok &= drawDish(dir, "citronnade_menthe.jpg", citronnadeMenthe, QColor(200, 226, 214),
                   QColor(150, 190, 176));
    ok &= drawDish(dir, "jus_orange.jpg", jusOrange, QColor(250, 226, 190), QColor(226, 190, 150));
    ok &= drawDish(dir, "espresso_arabica.jpg", espressoArabica, oak, oakDark);
    ok &= drawDish(dir, "fondant_chocolat.jpg", fondantChocolat, linen, linenDark);
    ok &= drawDish(dir, "tiramisu_cafe.jpg", tiramisuCafe, oak, oakDark);

    // The dish positions in heroAttract are fixed for this portrait format, and only the table and
    // the light specks follow the size.
    const QSize heroSize(600, 1000);
    QImage hero(heroSize, QImage::Format_RGB32);
    QPainter p(&hero);
    p.setRenderHint(QPainter::Antialiasing);
    heroAttract(p, heroSize);
    p.end();
    ok &= save(hero, dir + QStringLiteral("/hero_attract.jpg"));
    return ok ? 0 : 1;
}
