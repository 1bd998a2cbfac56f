#pragma once
// The application object: the program's title, and the one place where errors that no operation caught end.

#include <QApplication>

class TApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TApplication)

public:
    TApplication(int& argc, char** argv);

    // Delivers every event; an exception that leaves an event handler is shown in the default error box
    // ("Stickora 2.0", error icon) and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};
