#include "qt/key_codes.h"

#include "window/keys.h"

namespace vmu {

int KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return keys::F1 + (qtKey - Qt::Key_F1);
    }
    if (modifiers.testFlag(Qt::ControlModifier) && (qtKey == Qt::Key_Z || qtKey == Qt::Key_Y)) {
        if (qtKey == Qt::Key_Y) {
            return keys::CtrlY;
        }
        return modifiers.testFlag(Qt::ShiftModifier) ? keys::CtrlShiftZ : keys::CtrlZ;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;
    }
    switch (qtKey) {
    case Qt::Key_Tab: return modifiers.testFlag(Qt::ShiftModifier) ? keys::BackTab : keys::Tab;
    case Qt::Key_Backtab: return keys::BackTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Space: return keys::Space;
    case Qt::Key_Home: return keys::Home;
    case Qt::Key_End: return keys::End;
    case Qt::Key_Up: return keys::Up;
    case Qt::Key_Down: return keys::Down;
    default: return 0;
    }
}

QtKey QtKeyFromCode(int keyCode)
{
    if (keyCode >= keys::F1 && keyCode <= keys::F12) {
        return {static_cast<Qt::Key>(Qt::Key_F1 + (keyCode - keys::F1))};
    }
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9')) {
        return {static_cast<Qt::Key>(keyCode)};
    }
    switch (keyCode) {
    case keys::Tab: return {Qt::Key_Tab};
    case keys::BackTab: return {Qt::Key_Backtab, Qt::ShiftModifier};
    case keys::CtrlZ: return {Qt::Key_Z, Qt::ControlModifier};
    case keys::CtrlShiftZ: return {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};
    case keys::CtrlY: return {Qt::Key_Y, Qt::ControlModifier};
    case keys::Enter: return {Qt::Key_Return};
    case keys::Escape: return {Qt::Key_Escape};
    case keys::Space: return {Qt::Key_Space};
    case keys::Home: return {Qt::Key_Home};
    case keys::End: return {Qt::Key_End};
    case keys::Up: return {Qt::Key_Up};
    case keys::Down: return {Qt::Key_Down};
    default: return {};
    }
}

}  // namespace vmu
