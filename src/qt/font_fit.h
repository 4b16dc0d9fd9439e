#pragma once

#include <QRect>
#include <QStringList>

#include <utility>
#include <vector>

#include "window/controls.h"

class QComboBox;
class QFont;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vmu {

class frmMain;

/// How many pixels taller than the design the window's rows have to be for their fonts.
struct RowGrowth {
    int combo = 0;
    int titles = 0;
    int text1 = 0;
    int command1 = 0;
    int command2 = 0;
};

/// What each row needs at its widget's font beyond the design's height at the logical DPI;
/// nothing where the design's height is enough.
RowGrowth GrowthForFonts(const frmMain& core, double logicalDpi, const QComboBox& combo,
                         const QLabel& title, const QPlainTextEdit& text1,
                         const QPushButton& command);

/// The core's places in pixels, with the rows grown: the rows at the top push everything
/// below them down, the rows at the bottom push everything above them up, and what lies
/// between (the lists, the views over them) gives up the room. With no growth it is exactly
/// RectToPixels.
class FontFitMapping {
public:
    FontFitMapping() = default;
    FontFitMapping(const frmMain& core, double logicalDpi, const RowGrowth& growth);

    QRect map(const Rect& rect, double logicalDpi) const;
    /// A height in the window's pixels, as the design has it, moved to where the rows put it.
    int mapY(int y) const;

private:
    /// Design pixels and where they go, ascending.
    std::vector<std::pair<int, int>> m_points;
};

/// The least client width in pixels at which both titles read whole in bold, with the splitter
/// in the middle: the widest of the captions, with the title's frame on either side.
int MinimumWidthForTitles(const QFont& font, const QStringList& captions, int frameWidth,
                          double logicalDpi);

}  // namespace vmu
