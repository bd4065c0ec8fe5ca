#include "app/application.h"
#include "app/program.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    Program program;
    program.start();
    return application.exec();
}
