#include "ui/main.h"
#include "ui/application.h"

int main(int argc, char *argv[])
{
    ssq::Application app(argc, argv);
    ssq::TQuenzo_Main window;
    window.show();
    return app.exec();
}
