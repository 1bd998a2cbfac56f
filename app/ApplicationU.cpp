#include "app/ApplicationU.h"

#include "config-stickora.h"

#include <QLibraryInfo>
#include <QLocale>

#include <csignal>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral(STICKORA_TITLE));
    // Ties the windows to the installed launcher entry and its icon.
    setDesktopFileName(QStringLiteral(STICKORA_APP_ID));
    // The program lives in the tray; it ends only when asked to (TTaskMgr::CloseProgram).
    setQuitOnLastWindowClosed(false);
    // Polish whatever the system's language; without the translations installed Qt's texts stay English.
    if (qtTexts_.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
#ifdef SIGXFSZ // not on Windows
    // A write past the file-size limit fails like a full disk instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
