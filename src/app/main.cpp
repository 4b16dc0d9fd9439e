#include "app/command_line.h"
#include "qt/application.h"

int main(int argc, char* argv[])
{
    // A command runs without the window.
    if (vmu::app::NamesCommand(argc, argv)) {
        return vmu::app::RunCommandLine(argc, argv);
    }
    return vmu::RunApplication(argc, argv);
}
