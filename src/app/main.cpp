#include "app/command_line.h"
#ifdef VMU_WITH_WINDOW
#include "qt/application.h"
#else
#include <iostream>

#include "app/window_hand_over.h"
#endif

int main(int argc, char* argv[])
{
#ifdef VMU_WITH_WINDOW
    // One program with the window in it, as on Windows, where vmu.exe stands alone beside
    // Velmora: without a command the window opens.
    if (!vmu::app::NamesCommand(argc, argv)) {
        return vmu::RunApplication(argc, argv);
    }
#elif defined(VMU_WINDOW_PROGRAM)
    // The commands run here without any toolkit; the window is a program of its own, handed
    // the process over when no command is given.
    if (!vmu::app::NamesCommand(argc, argv)) {
        if (vmu::app::AsksTheWindowForHelpOrVersion(argc, argv)) {
            return vmu::app::AnswerHelpOrVersion(argc, argv);
        }
        return vmu::app::HandOverToTheWindow(argc, argv);
    }
#else
    if (!vmu::app::NamesCommand(argc, argv) && !vmu::app::AsksForHelpOrVersion(argc, argv)) {
        std::cerr << vmu::app::kNoWindowBuilt << '\n';
        return 2;
    }
#endif
    return vmu::app::RunCommandLine(argc, argv);
}
