#include "ui/main.h"
#include "history/historyfile.h"
#include "ui/application.h"
#include "ui/singleinstance.h"

int main(int argc, char *argv[])
{
    ssq::Application app(argc, argv);
    // One window per data folder: a second start shows the running window;
    // when that one does not answer, the user has been told why nothing starts.
    ssq::SingleInstance instance(ssq::dataFolderPath());
    if (!instance.isPrimary())
        return instance.handedOver() ? 0 : 1;
    ssq::TQuenzo_Main window;
    instance.raiseOnRequest(&window);
    window.show();
    return app.exec();
}
