#include "app/command_line.h"
#include "qt/application.h"

// The window program: vmu hands over to it when started without a command. A command given
// to it straight is run as vmu runs it.
int main(int argc, char* argv[])
{
    if (!vmu::app::NamesCommand(argc, argv)) {
        return vmu::RunApplication(argc, argv);
    }
    return vmu::app::RunCommandLine(argc, argv);
}
