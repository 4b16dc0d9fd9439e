#include "app/command_line.h"
#ifdef VMU_WITH_WINDOW
#include "qt/application.h"
#else
#include <iostream>
#endif

int main(int argc, char* argv[])
{
#ifdef VMU_WITH_WINDOW
    // Without a command the window opens.
    if (!vmu::app::NamesCommand(argc, argv)) {
        return vmu::RunApplication(argc, argv);
    }
#else
    if (!vmu::app::NamesCommand(argc, argv) && !vmu::app::AsksForHelpOrVersion(argc, argv)) {
        std::cerr << vmu::app::kNoWindowBuilt << '\n';
        return 2;
    }
#endif
    // A build without the window runs commands only.
    return vmu::app::RunCommandLine(argc, argv);
}
