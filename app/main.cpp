#include "app/ApplicationU.h"
#include "app/TaskMgrU.h"
#include "system/QtMessagesU.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TQtMessages messages;
    SetMessages(&messages);
    TTaskMgr taskMgr;
    if (!taskMgr.FormCreate())
        return 0;
    return app.exec();
}
