#include "qt/application.h"

int main(int argc, char* argv[])
{
    return vmu::RunApplication(argc, argv);
}
