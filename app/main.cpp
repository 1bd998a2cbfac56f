#include "app/ApplicationU.h"
#include "app/TaskMgrU.h"
#include "app/UpdateFormU.h"
#include "sysactions/AlertU.h"
#include "system/DBusSessionControlU.h"
#include "system/LinuxProgramsU.h"
#include "system/LinuxTimeChangesU.h"
#include "system/QtMessagesU.h"
#include "system/QtSoundU.h"
#include "system/WindowSystemChoiceU.h"
#include "system/WindowCloserU.h"
#include "tasks/ErrorU.h"
#include "tasks/TaskListU.h"

int main(int argc, char* argv[])
{
    const bool platformChosen = ChooseQtPlatform();
    TApplication app(argc, argv);
    // Programs that the program starts make their own choice.
    if (platformChosen)
        qunsetenv("QT_QPA_PLATFORM");
    TQtMessages messages;
    SetMessages(&messages);
    TQtSound sound;
    SetSound(&sound);
    TDBusSessionControl sessionControl;
    SetSessionControl(&sessionControl);
    const std::unique_ptr<TWindowCloser> windowCloser = CreatePlatformWindowCloser();
    TLinuxPrograms programs(windowCloser.get());
    SetPrograms(&programs);
    TLinuxTimeChanges timeChanges;
    SetTimeChanges(&timeChanges);
    TTaskMgr taskMgr;
    // Before any task can fall due: a message box of the start runs the event loop, and the watcher with it.
    TfrmAlert alertWindow;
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
