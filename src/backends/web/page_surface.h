#pragma once

#include "platform/math/vector2.h"

namespace web {

// The canvas as the page lays it out, in CSS pixels, and the screen the game draws on:
// the canvas's backing store at its CSS size times the device pixel ratio, in device
// pixels with the origin at the lower left.
struct PageSurface {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    int width = 0;
    int height = 0;

    // Device pixels per CSS pixel, across and up (the backing store is rounded to whole
    // pixels, so the two may differ by a hair).
    double ScaleX() const { return cssWidth > 0.0 ? width / cssWidth : 1.0; }
    double ScaleY() const { return cssHeight > 0.0 ? height / cssHeight : 1.0; }

    // A point given in CSS pixels from the canvas's upper left corner, on the game's screen.
    platform::Vector2 ToScreen(double cssX, double cssY) const;
};

// The surface of a canvas of that CSS size on a display of that device pixel ratio; a
// ratio that is not a positive number counts as 1, and the backing store is at least
// one pixel each way.
PageSurface SurfaceFor(double cssWidth, double cssHeight, double devicePixelRatio);

// The page's safe area (what the display's notches and rounded corners leave), from its
// env(safe-area-inset-*) in CSS pixels, as the game's screen rectangle: origin lower left,
// device pixels, never larger than the screen nor of negative size.
struct SafeRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
SafeRect SafeAreaOf(const PageSurface& surface, double insetTop, double insetRight,
                    double insetBottom, double insetLeft);

}  // namespace web
