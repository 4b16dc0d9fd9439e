#include "events/open_window.h"

#include <utility>

#include "events/main_window_events.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// A window of the size it is created with, as a screen shows it: outside, then the client
// area within the border and the title bar.
constexpr int kCreatedOuterWidth = 4650;
constexpr int kCreatedOuterHeight = 5520;
constexpr int kCreatedClientWidth = 4530;
constexpr int kCreatedClientHeight = 5115;

}  // namespace

std::unique_ptr<frmMain> OpenMainWindow(const Services& services, std::string root,
                                        bool largeTextOk)
{
    auto w = std::make_unique<frmMain>(services, std::move(root), largeTextOk, MainWindowEvents());
    w->onLoad();
    return w;
}

void ShowWithoutScreen(frmMain& w)
{
    w.onResize(kCreatedOuterWidth, kCreatedOuterHeight, kCreatedClientWidth, kCreatedClientHeight);
    w.onShown();
}

}  // namespace vmu
