#include "backends/web/page_surface.h"

#include <algorithm>
#include <cmath>

namespace web {

platform::Vector2 PageSurface::ToScreen(double cssX, double cssY) const {
    return {static_cast<float>(cssX * ScaleX()), static_cast<float>(height - cssY * ScaleY())};
}

PageSurface SurfaceFor(double cssWidth, double cssHeight, double devicePixelRatio) {
    const double ratio =
        devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    PageSurface surface;
    surface.cssWidth = std::max(cssWidth, 0.0);
    surface.cssHeight = std::max(cssHeight, 0.0);
    surface.width = std::max(1, static_cast<int>(std::lround(surface.cssWidth * ratio)));
    surface.height = std::max(1, static_cast<int>(std::lround(surface.cssHeight * ratio)));
    return surface;
}

SafeRect SafeAreaOf(const PageSurface& surface, double insetTop, double insetRight,
                    double insetBottom, double insetLeft) {
    const auto clampInset = [](double inset) {
        return std::isfinite(inset) ? std::max(inset, 0.0) : 0.0;
    };
    const double width = surface.width;
    const double height = surface.height;
    const double left = std::min(clampInset(insetLeft) * surface.ScaleX(), width);
    const double right = std::min(clampInset(insetRight) * surface.ScaleX(), width - left);
    const double bottom = std::min(clampInset(insetBottom) * surface.ScaleY(), height);
    const double top = std::min(clampInset(insetTop) * surface.ScaleY(), height - bottom);
    return {static_cast<float>(left), static_cast<float>(bottom),
            static_cast<float>(width - left - right), static_cast<float>(height - bottom - top)};
}

}  // namespace web
