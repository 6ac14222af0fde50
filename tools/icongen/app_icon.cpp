#include "app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace icongen {

namespace {

using spritegen::Point;

constexpr float kPi = 3.14159265358979f;

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

constexpr Colour Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

// The game's palette.
constexpr Colour kTileSide = Hex(0xC99E63);
constexpr Colour kTileTop = Hex(0xD9C7A3);
constexpr Colour kKerbTop = Hex(0xF4F1E8);
constexpr Colour kAsphalt = Hex(0x4A4E57);
constexpr Colour kCarBody = Hex(0xE94F37);
constexpr Colour kCarGlass = Hex(0x2E3A4F);
constexpr Colour kShadow = Hex(0x000000);
constexpr Colour kStar = Hex(0xFFEB04);
constexpr Colour kStarRim = Hex(0xF6AE2D);

// The drawing is laid out on a unit square, y down; the tile's top face spans
// x 0.08..0.92 and y 0.05..0.89, its side shows below it.
constexpr Point kTopCentre{0.5f, 0.47f};
constexpr float kTopHalf = 0.42f;
constexpr float kTopRound = 0.1f;
constexpr float kSideDrop = 0.06f;
// The road turns about the top face's upper left corner, from the middle of the
// left edge to the middle of the top edge.
constexpr Point kTurnCentre{kTopCentre.x - kTopHalf, kTopCentre.y - kTopHalf};
constexpr float kTurnRadius = kTopHalf;
constexpr float kRoadHalfWidth = 0.15f;
constexpr float kKerbWidth = 0.035f;
// The player's car halfway round the turn.
constexpr float kCarAngle = kPi * 0.25f;
// A star waiting on the sand inside the turn's outer side.
constexpr Point kStarCentre{0.69f, 0.65f};
constexpr float kStarRadius = 0.13f;

float TopFace(Point p) {
    return spritegen::RoundedBox(p, kTopCentre, kTopHalf, kTopHalf, kTopRound);
}

// A band of the turn, `half` wide each side of its middle line.
float TurnBand(Point p, float half) {
    return spritegen::Outline(spritegen::Circle(p, kTurnCentre, kTurnRadius), half);
}

// The centre line's dashes: four along the turn, the gaps at its ends.
float LaneDashes(Point p) {
    float dashes = 1.0f;
    for (int i = 0; i < 4; ++i) {
        const float from = (static_cast<float>(i) + 0.2f) * kPi / 8.0f;
        const float to = (static_cast<float>(i) + 0.8f) * kPi / 8.0f;
        const auto on = [](float angle) {
            return Point{kTurnCentre.x + kTurnRadius * std::cos(angle),
                         kTurnCentre.y + kTurnRadius * std::sin(angle)};
        };
        dashes = spritegen::Union(dashes, spritegen::Capsule(p, on(from), on(to), 0.014f));
    }
    return dashes;
}

// `p` in the car's own frame: x along its way round the turn, y across it.
Point InCarFrame(Point p) {
    const Point at{kTurnCentre.x + kTurnRadius * std::cos(kCarAngle),
                   kTurnCentre.y + kTurnRadius * std::sin(kCarAngle)};
    // Driving from the left edge toward the top edge is the turn taken backwards.
    const Point forward{std::sin(kCarAngle), -std::cos(kCarAngle)};
    const float dx = p.x - at.x;
    const float dy = p.y - at.y;
    return {dx * forward.x + dy * forward.y, -dx * forward.y + dy * forward.x};
}

float Star(Point p) {
    constexpr float round = 0.012f;
    return spritegen::Polygon(p, spritegen::StarCorners(kStarCentre, kStarRadius - round,
                                                        kStarRadius * 0.45f - round)) -
           round;
}

struct Layer {
    Colour colour;
    float opacity = 1.0f;
    // Distance in units of the picture's side, negative inside.
    float (*distance)(Point) = nullptr;
    // Edge blur in units of the picture's side; 0 is one pixel of anti-aliasing.
    float blur = 0.0f;
    // The smallest picture the layer is drawn in: details that would be noise below it.
    int fromSize = 0;
};

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        // The slab's soft shadow on whatever the icon lies on.
        {kShadow, 0.28f,
         [](Point p) {
             return TopFace({p.x, p.y - kSideDrop - 0.025f});
         },
         0.035f, 0},
        {kTileSide, 1.0f,
         [](Point p) {
             return TopFace({p.x, p.y - kSideDrop});
         },
         0.0f, 0},
        {kTileTop, 1.0f, TopFace, 0.0f, 0},
        {kKerbTop, 1.0f,
         [](Point p) { return std::max(TurnBand(p, kRoadHalfWidth + kKerbWidth), TopFace(p)); },
         0.0f, 0},
        {kAsphalt, 1.0f, [](Point p) { return std::max(TurnBand(p, kRoadHalfWidth), TopFace(p)); },
         0.0f, 0},
        {kKerbTop, 1.0f, LaneDashes, 0.0f, 32},
        {kShadow, 0.25f,
         [](Point p) {
             return Star({p.x, p.y - 0.02f});
         },
         0.02f, 32},
        {kStarRim, 1.0f, [](Point p) { return Star(p) - 0.012f; }, 0.0f, 32},
        {kStar, 1.0f, Star, 0.0f, 32},
        // The car: a soft dark disc under it, the body, the glass cabin and its roof,
        // which leaves the windscreen and the rear window as dark bands.
        {kShadow, 0.35f,
         [](Point p) {
             const Point q = InCarFrame(p);
             return spritegen::RoundedBox({q.x, q.y}, {0.0f, 0.012f}, 0.115f, 0.07f, 0.05f);
         },
         0.02f, 48},
        {kCarBody, 1.0f,
         [](Point p) {
             return spritegen::RoundedBox(InCarFrame(p), {0, 0}, 0.11f, 0.06f, 0.03f);
         },
         0.0f, 48},
        {kCarGlass, 1.0f,
         [](Point p) {
             return spritegen::RoundedBox(InCarFrame(p), {-0.012f, 0}, 0.058f, 0.046f, 0.018f);
         },
         0.0f, 48},
        {kCarBody, 1.0f,
         [](Point p) {
             return spritegen::RoundedBox(InCarFrame(p), {-0.016f, 0}, 0.032f, 0.044f, 0.012f);
         },
         0.0f, 48},
    };
    return layers;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

spritegen::Picture DrawAppIcon(int size) {
    spritegen::Picture picture{
        size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float side = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{(static_cast<float>(x) + 0.5f) / side,
                          (static_cast<float>(y) + 0.5f) / side};
            // Layers over one another in straight alpha, back to front.
            float alpha = 0.0f;
            Colour premultiplied;
            for (const Layer& layer : Layers()) {
                if (size < layer.fromSize) {
                    continue;
                }
                const float widthInPixels = std::max(layer.blur * side, 1.0f);
                const float cover =
                    layer.opacity *
                    std::clamp(0.5f - layer.distance(p) * side / widthInPixels, 0.0f, 1.0f);
                premultiplied.r = layer.colour.r * cover + premultiplied.r * (1.0f - cover);
                premultiplied.g = layer.colour.g * cover + premultiplied.g * (1.0f - cover);
                premultiplied.b = layer.colour.b * cover + premultiplied.b * (1.0f - cover);
                alpha = cover + alpha * (1.0f - cover);
            }
            std::uint8_t* pixel =
                &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                               static_cast<std::size_t>(x)) *
                              4];
            pixel[0] = ToByte(alpha > 0.0f ? premultiplied.r / alpha : 0.0f);
            pixel[1] = ToByte(alpha > 0.0f ? premultiplied.g / alpha : 0.0f);
            pixel[2] = ToByte(alpha > 0.0f ? premultiplied.b / alpha : 0.0f);
            pixel[3] = ToByte(alpha);
        }
    }
    return picture;
}

}  // namespace icongen
