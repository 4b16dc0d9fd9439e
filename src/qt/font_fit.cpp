#include "qt/font_fit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

#include "qt/pixel_mapping.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// Lines of text the info pane shows whole at any font.
constexpr int kInfoLines = 2;
// From SizeControls: the reserve title is this much narrower than half the client width when
// the splitter stands in the middle (the bar's half width, the gap and the title's indents).
constexpr int kTitleNarrowerThanHalf = 144;

int Height(const Rect& rect, double dpi)
{
    return RectToPixels(rect, dpi).height();
}

int Beyond(int need, int design)
{
    return std::max(0, need - design);
}

}  // namespace

RowGrowth GrowthForFonts(const frmMain& core, double dpi, const QComboBox& combo,
                         const QLabel& title, const QPlainTextEdit& text1,
                         const QPushButton& command)
{
    RowGrowth growth;
    const QStyle* style = combo.style();
    const int comboFrame = style->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, &combo);
    growth.combo =
        Beyond(combo.fontMetrics().height() + 2 * comboFrame, Height(core.Combo1.rect, dpi));

    QFont bold = title.font();
    bold.setBold(true);
    growth.titles = Beyond(QFontMetrics(bold).height() + 2 * title.frameWidth(),
                           Height(core.Label1[0].rect, dpi));

    const int margin = static_cast<int>(text1.document()->documentMargin());
    growth.text1 =
        Beyond(kInfoLines * text1.fontMetrics().lineSpacing() + 2 * (text1.frameWidth() + margin),
               Height(core.Text1.rect, dpi));

    const int buttonFrame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &command);
    const int buttonNeed = command.fontMetrics().height() + 2 * buttonFrame + 2;
    growth.command1 = Beyond(buttonNeed, Height(core.Command1.rect, dpi));
    growth.command2 = Beyond(buttonNeed, Height(core.Command2.rect, dpi));
    return growth;
}

FontFitMapping::FontFitMapping(const frmMain& core, double dpi, const RowGrowth& growth)
{
    const QRect combo = RectToPixels(core.Combo1.rect, dpi);
    const QRect title = RectToPixels(core.Label1[0].rect, dpi);
    const QRect list = RectToPixels(core.List1[0].rect, dpi);
    const QRect info = RectToPixels(core.Text1.rect, dpi);
    const QRect upper = RectToPixels(core.Command1.rect, dpi);
    const QRect lower = RectToPixels(core.Command2.rect, dpi);

    const int top = growth.combo + growth.titles;
    const int bottom = growth.text1 + growth.command1 + growth.command2;
    // The edges of the rows, top to bottom, and where each goes.
    const std::pair<int, int> edges[] = {
        {combo.top(), combo.top()},
        {combo.bottom() + 1, combo.bottom() + 1 + growth.combo},
        {title.top(), title.top() + growth.combo},
        {title.bottom() + 1, title.bottom() + 1 + top},
        {list.top(), list.top() + top},
        {info.top(), info.top() - bottom},
        {upper.top(), upper.top() - growth.command1 - growth.command2},
        {lower.top(), lower.top() - growth.command2},
        {lower.bottom() + 1, lower.bottom() + 1},
    };
    for (const auto& [from, to] : edges) {
        // A window too low for its rows keeps them in order, overlapping from below.
        const int placed = m_points.empty() ? to : std::max(to, m_points.back().second);
        if (m_points.empty() || from > m_points.back().first) {
            m_points.emplace_back(from, placed);
        }
    }
}

int FontFitMapping::mapY(int y) const
{
    if (m_points.empty()) {
        return y;
    }
    if (y <= m_points.front().first) {
        return y + m_points.front().second - m_points.front().first;
    }
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const auto [x0, y0] = m_points[i - 1];
        const auto [x1, y1] = m_points[i];
        if (y <= x1) {
            // Rounded to the nearest pixel; the edges themselves map exactly.
            const long long span = x1 - x0;
            return y0 + static_cast<int>(((static_cast<long long>(y - x0) * (y1 - y0)) * 2 + span) /
                                         (2 * span));
        }
    }
    return y + m_points.back().second - m_points.back().first;
}

QRect FontFitMapping::map(const Rect& rect, double dpi) const
{
    const QRect design = RectToPixels(rect, dpi);
    const int top = mapY(design.top());
    const int bottom = mapY(design.top() + design.height());
    return {design.left(), top, design.width(), std::max(0, bottom - top)};
}

int MinimumWidthForTitles(const QFont& font, const QStringList& captions, int frameWidth,
                          double dpi)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QString& caption : captions) {
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    }
    // A pixel more on either side, for the rounding of the title's edges.
    const int title = PixelsToUnits(widest + 2 * frameWidth + 2, dpi) + 1;
    return UnitsToPixelsAtLeast(2 * (title + kTitleNarrowerThanHalf), dpi);
}

}  // namespace vmu
