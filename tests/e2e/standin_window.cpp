// An ordinary window of another program for the end-to-end cases: it shows one window with the given title
// and, when the window is asked to close (as its close button would), ends with status 0. A signal ends it
// as signals do, so a case tells the two apart.
//
//   standin_window TITLE

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("standin_window"));
    window.setGeometry(40, 600, 300, 100);
    window.show();
    return app.exec();
}
