#include "qt/key_codes.h"

#include "window/keys.h"

namespace vmu {

namespace {

// Qt names a letter of another layout by its capital: on a Russian one the key of O is Щ, of
// Z is Я, of Y is Н, of A is Ф, of R is К and of I is Ш.
constexpr int kCapitalShcha = 0x0429;
constexpr int kCapitalSha = 0x0428;
constexpr int kCapitalYa = 0x042F;
constexpr int kCapitalEn = 0x041D;
constexpr int kCapitalEf = 0x0424;
constexpr int kCapitalKa = 0x041A;

}  // namespace

int KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return keys::F1 + (qtKey - Qt::Key_F1);
    }
    // Ctrl with a letter is a chord, whatever else is held but Alt (AltGr types a letter).
    const bool chord = modifiers.testFlag(Qt::ControlModifier) &&
                       !modifiers.testFlag(Qt::AltModifier) &&
                       !modifiers.testFlag(Qt::MetaModifier);
    if (chord) {
        switch (qtKey) {
        case kCapitalShcha: qtKey = Qt::Key_O; break;
        case kCapitalSha: qtKey = Qt::Key_I; break;
        case kCapitalYa: qtKey = Qt::Key_Z; break;
        case kCapitalEn: qtKey = Qt::Key_Y; break;
        case kCapitalEf: qtKey = Qt::Key_A; break;
        case kCapitalKa: qtKey = Qt::Key_R; break;
        default: break;
        }
        if (qtKey == Qt::Key_Z && modifiers.testFlag(Qt::ShiftModifier)) {
            return keys::CtrlShiftZ;
        }
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return chord ? keys::Ctrl + qtKey : qtKey;
    }
    switch (qtKey) {
    case Qt::Key_Tab: return modifiers.testFlag(Qt::ShiftModifier) ? keys::BackTab : keys::Tab;
    case Qt::Key_Backtab: return keys::BackTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Insert: return keys::Insert;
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
    if (const int key = keyCode - keys::Ctrl;
        (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return {static_cast<Qt::Key>(key), Qt::ControlModifier};
    }
    switch (keyCode) {
    case keys::Tab: return {Qt::Key_Tab};
    case keys::BackTab: return {Qt::Key_Backtab, Qt::ShiftModifier};
    case keys::CtrlShiftZ: return {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};
    case keys::Enter: return {Qt::Key_Return};
    case keys::Escape: return {Qt::Key_Escape};
    case keys::Insert: return {Qt::Key_Insert};
    case keys::Space: return {Qt::Key_Space};
    case keys::Home: return {Qt::Key_Home};
    case keys::End: return {Qt::Key_End};
    case keys::Up: return {Qt::Key_Up};
    case keys::Down: return {Qt::Key_Down};
    default: return {};
    }
}

}  // namespace vmu
