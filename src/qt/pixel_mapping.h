#pragma once

#include <QRect>

#include "window/controls.h"

namespace vmu {

/// The core lays out in 1/1440 inch; the screen's logical DPI turns that into pixels, so the
/// window keeps its proportions at any scaling.
inline constexpr double kUnitsPerInch = 1440.0;

/// A length in 1/1440 inch as pixels at a logical DPI, rounded to the nearest pixel.
int UnitsToPixels(int units, double logicalDpi);
/// A length in 1/1440 inch as pixels, rounded up: for sizes that must not come out smaller.
int UnitsToPixelsAtLeast(int units, double logicalDpi);
/// A length in pixels as 1/1440 inch.
int PixelsToUnits(int pixels, double logicalDpi);
/// A control's place in pixels. The edges are mapped one by one, so controls that touch
/// in the core touch on the screen as well.
QRect RectToPixels(const Rect& rect, double logicalDpi);

}  // namespace vmu
