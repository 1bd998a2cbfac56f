#pragma once
// The application object: the program's title, Qt's own texts in Polish, and the process-wide settings that
// every window relies on.

#include <QApplication>
#include <QTranslator>

class TApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TApplication)

public:
    // Errors never pass through here: each handler of the program shows its own (RunHandler), as no
    // exception may cross Qt's event dispatch. A write beyond the file-size limit fails like a full disk
    // and is reported as such, instead of the system ending the program without a word.
    TApplication(int& argc, char** argv);

private:
    // The standard dialogs, their buttons and Qt's error texts.
    QTranslator qtTexts_;
};
