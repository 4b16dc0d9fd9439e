#pragma once

#include <Qt>

namespace vmu {

/// A key as Qt names it.
struct QtKey {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

/// The window's key code (window/keys.h) of a Qt key press; 0 for a key the window has no
/// code for. Letters and digits keep their codes ('A' is 65), as the window's keyboard knows them;
/// with Ctrl held they are chords (keys::Ctrl added), and Ctrl+Щ is Ctrl+O, Ctrl+Ф Ctrl+A.
int KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
/// The Qt key for a key code the window sends itself; Key_unknown for one Qt has no key for.
QtKey QtKeyFromCode(int keyCode);

}  // namespace vmu
