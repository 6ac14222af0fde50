/*
 * Builds the picture list by describing each sprite as a distance function, which Draw samples at
 * once for every pixel, so the returned entries hold finished pixels. Small helpers supply the
 * shapes that need several steps, and the rest are composed in place. Coordinates are pixels of
 * the sprite's own canvas, so changing a canvas size does not scale its shape; only the star takes
 * a size.
 */
#include "sprite_catalog.h"

#include <cmath>

namespace spritegen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A ring of radius r, `half` thick each side, open over the wedge between the
// two angles (radians, y down, 0 to the right).
float OpenRing(Point p, Point c, float r, float half, float gapFrom, float gapTo) {
    const float ring = Outline(Circle(p, c, r), half);
    const float reach = r * 2.0f;
    // The middle point at twice the radius keeps the wedge's outer edges beyond the ring. For r
    // 28, half 7 and an 81 degree gap they stay about 52 from the centre, while the ring ends at
    // 35.
    const std::vector<Point> wedge = {
        c,
        {c.x + reach * std::cos(gapFrom), c.y + reach * std::sin(gapFrom)},
        {c.x + reach * std::cos((gapFrom + gapTo) * 0.5f),
         c.y + reach * std::sin((gapFrom + gapTo) * 0.5f)},
        {c.x + reach * std::cos(gapTo), c.y + reach * std::sin(gapTo)},
    };
    return Cut(ring, Polygon(p, wedge));
}

float Star(Point p, float size) {
    const float c = size * 0.5f;
    const float round = size * 0.035f;
    // The radii shrink by `round` before the same amount is added back, which rounds the tips
    // without lengthening them. The 1.06 lowers the centre because a star reaches further up than
    // down: at size 128 the margins are about 9 above and 12 below.
    return Polygon(p, StarCorners({c, c * 1.06f}, c * 0.92f - round, c * 0.40f - round)) - round;
}

float Speaker(Point p) {
    const float body = RoundedBox(p, {26, 48}, 10, 13, 3);
    // Taking 2 off the distance grows the polygon by 2 pixels and rounds its corners, so the cone
    // ends at x 52.
    const float cone = Polygon(p, {{30, 36}, {50, 20}, {50, 76}, {30, 60}}) - 2.0f;
    return Union(body, cone);
}

}  // namespace

std::vector<SpriteEntry> DrawCatalog() {
    std::vector<SpriteEntry> sprites;
    // The name becomes the file name, so it must be unique. The order of these calls is the order
    // of the list.
    const auto add = [&](std::string name, int w, int h, std::function<float(Point)> shape,
                         float shadow = 0.0f) {
        sprites.push_back({std::move(name), Draw(w, h, shape, shadow)});
    };

    // Stars: the lit star (tinted yellow by code) and the empty slot's outline.
    add("Star", 128, 128, [](Point p) { return Star(p, 128); });
    // The line reaches 4 pixels to both sides of the star's edge, so the empty slot is slightly
    // larger than the lit star.
    add("StarEmpty", 128, 128, [](Point p) { return Outline(Star(p, 128), 4.0f); });
    add("StarSmall", 48, 48, [](Point p) { return Star(p, 48); });

    // The bolt: a lightning stroke with softened corners.
    add("Bolt", 96, 128, [](Point p) {
        return Polygon(p, {{58, 6}, {18, 72}, {46, 72}, {36, 122}, {80, 50}, {52, 50}, {66, 6}}) -
               2.0f;
    });

    // The padlock: body with a keyhole, and its shackle.
    add("Lock", 96, 128, [](Point p) {
        const float body = RoundedBox(p, {48, 86}, 38, 32, 10);
        const float keyhole = Union(Circle(p, {48, 80}, 8), RoundedBox(p, {48, 94}, 4, 12, 3));
        // The box removes the ring below y 50. The legs carry on from y 48 at x 24 and 72, with
        // the ring's own half thickness of 6, and run into the body, whose top is at y 54.
        const float shackle =
            Cut(Outline(Circle(p, {48, 48}, 24), 6.0f), RoundedBox(p, {48, 80}, 40, 30, 0));
        const float legs =
            Union(Capsule(p, {24, 48}, {24, 60}, 6), Capsule(p, {72, 48}, {72, 60}, 6));
        return Union(Cut(body, keyhole), Union(shackle, legs));
    });

    // Buttons and panels, with a gentle drop shadow.
    add(
        "ButtonRound", 176, 184,
        [](Point p) {
            // The canvas leaves room for the shadow: the circle ends at y 166, its copy at 174,
            // and the soft edge at 178 of 184.
            return Circle(p, {88, 86}, 80);
        },
        8.0f);
    add(
        "ButtonPill", 360, 168,
        [](Point p) {
            // A radius equal to the half height turns the ends into half circles.
            return RoundedBox(p, {180, 80}, 172, 72, 72);
        },
        8.0f);
    add(
        "Panel", 256, 264,
        [](Point p) {
            return RoundedBox(p, {128, 126}, 120, 118, 48);
        },
        8.0f);
    add("PhotoFrame", 240, 320, [](Point p) {
        // The outer edge lies 6 beyond the box, at half extents 118 by 158, leaving 2 pixels of
        // canvas around it.
        return Outline(RoundedBox(p, {120, 160}, 112, 152, 24), 6.0f);
    });
    // A plain rounded bar for progress and fills.
    add("Bar", 64, 32, [](Point p) { return RoundedBox(p, {32, 16}, 30, 14, 14); });

    // Icons, 96 x 96, one filled shape each with round joins.
    add("IconRestart", 96, 96, [](Point p) {
        // The gap runs from straight up, clockwise to just above the right. The arrowhead covers
        // the ring's upper end, centred on its line at y 22.
        const float ring = OpenRing(p, {48, 50}, 28, 7, -kPi * 0.5f, -kPi * 0.05f);
        const float head = Polygon(p, {{46, 6}, {70, 22}, {46, 38}}) - 2.0f;
        return Union(ring, head);
    });
    add("IconList", 96, 96, [](Point p) {
        float d = Capsule(p, {20, 26}, {76, 26}, 7);
        d = Union(d, Capsule(p, {20, 48}, {76, 48}, 7));
        return Union(d, Capsule(p, {20, 70}, {76, 70}, 7));
    });
    add("IconNext", 96, 96, [](Point p) {
        return Union(Capsule(p, {36, 20}, {64, 48}, 9), Capsule(p, {64, 48}, {36, 76}, 9));
    });
    add("IconSoundOn", 96, 96, [](Point p) {
        float d = Speaker(p);
        const float right = Polygon(p, {{54, 0}, {96, 0}, {96, 96}, {54, 96}});
        // max keeps just the part common to both shapes, here the arc right of x 54, clear of the
        // cone's edge at 52.
        d = Union(d, std::max(Outline(Circle(p, {40, 48}, 20), 4.0f), right));
        return Union(d, std::max(Outline(Circle(p, {40, 48}, 33), 4.0f), right));
    });
    add("IconSoundOff", 96, 96, [](Point p) {
        const float cross =
            Union(Capsule(p, {62, 36}, {84, 60}, 5), Capsule(p, {84, 36}, {62, 60}, 5));
        return Union(Speaker(p), cross);
    });
    add("IconVideo", 96, 96, [](Point p) {
        const float frame = Outline(RoundedBox(p, {48, 48}, 40, 32, 12), 5.0f);
        const float play = Polygon(p, {{40, 32}, {64, 48}, {40, 64}}) - 2.0f;
        return Union(frame, play);
    });
    add("IconClose", 96, 96, [](Point p) {
        return Union(Capsule(p, {26, 26}, {70, 70}, 8), Capsule(p, {70, 26}, {26, 70}, 8));
    });
    add("IconShop", 96, 96, [](Point p) {
        const float bag = RoundedBox(p, {48, 60}, 34, 28, 8);
        // The cut starts at y 32, the bag's top, so the handle keeps the ring's upper half.
        const float handle =
            Cut(Outline(Circle(p, {48, 32}, 16), 5.0f), RoundedBox(p, {48, 60}, 40, 28, 0));
        return Union(bag, handle);
    });
    return sprites;
}

}  // namespace spritegen
