#include "app/ApplicationU.h"
#include "app/TaskMgrU.h"
#include "app/UpdateFormU.h"
#include "system/QtMessagesU.h"
#include "system/QtSoundU.h"
#include "tasks/ErrorU.h"
#include "tasks/TaskListU.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TQtMessages messages;
    SetMessages(&messages);
    TQtSound sound;
    SetSound(&sound);
    TTaskMgr taskMgr;
    try {
        if (!taskMgr.FormCreate())
            return 0;
    } catch (const std::exception& error) {
        // As after any other error that nobody caught: shown, and the program goes on.
        ShowUncaughtError(ErrorText(error));
    }
    TfrmUpdate updateWindow;
    frmUpdate = &updateWindow;
    return app.exec();
}
