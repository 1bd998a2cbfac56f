#pragma once
// The application object: the program's title, Qt's own texts in Polish, and the one place where errors that
// no operation caught end.

#include <QApplication>
#include <QTranslator>

class TApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TApplication)

public:
    // A write beyond the file-size limit fails like a full disk and is reported as such, instead of the
    // system ending the program without a word.
    TApplication(int& argc, char** argv);

    // Delivers every event; an exception that leaves an event handler is shown in the default error box
    // ("Stickora 2.0", error icon) and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // The standard dialogs, their buttons and Qt's error texts.
    QTranslator qtTexts_;
};
