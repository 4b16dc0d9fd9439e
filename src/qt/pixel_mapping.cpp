/*
 * Converts lengths between 1/1440 inch and pixels at a logical DPI; RectToPixels maps all four
 * edges through UnitsToPixels, so they share one rounding.
 */
#include "qt/pixel_mapping.h"

#include <algorithm>
#include <cmath>

namespace vmu {

int UnitsToPixels(int units, double logicalDpi)
{
    return static_cast<int>(std::lround(units * logicalDpi / kUnitsPerInch));
}

int UnitsToPixelsAtLeast(int units, double logicalDpi)
{
    // A small tolerance keeps an exact product (3000 units at 96 DPI) from rounding up by
    // floating-point noise.
    return static_cast<int>(std::ceil(units * logicalDpi / kUnitsPerInch - 1e-9));
}

int PixelsToUnits(int pixels, double logicalDpi)
{
    return static_cast<int>(std::lround(pixels * kUnitsPerInch / logicalDpi));
}

QRect RectToPixels(const Rect& rect, double logicalDpi)
{
    const int left = UnitsToPixels(rect.left, logicalDpi);
    const int top = UnitsToPixels(rect.top, logicalDpi);
    // Rounding the sum keeps neighbours touching: at 96 DPI, left 20 and width 20 give edges 1 and
    // 3, so 2 pixels, though 20 units alone round to 1.
    const int right = UnitsToPixels(rect.left + rect.width, logicalDpi);
    const int bottom = UnitsToPixels(rect.top + rect.height, logicalDpi);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace vmu
