/*
 * Checks what constructing the application object sets up for the whole program: Polish texts for
 * Qt's own strings, errors thrown inside handlers turned into messages, and a write past the file
 * size limit failing as an ordinary error. main builds TApplication before qExec runs, so every
 * test sees that setup. It also resets SIGXFSZ first, so the size-limit test depends only on what
 * TApplication changes.
 */
#include "app/ApplicationU.h"
#include "base/ErrorU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a Qt translation context and source string with the Polish text that the
    // installed translations must return.
    void qtsOwnTextsArePolish_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("polish");

        QTest::newRow("button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Anuluj");
        QTest::newRow("colour dialog") << QByteArray("QColorDialog") << QByteArray("Select Color")
                                       << QStringLiteral("Wybierz kolor");
    }

    void qtsOwnTextsArePolish()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, polish);
        // translate hands back the source unchanged when no translation matches, so a failure here
        // shows the English text.
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), polish);
    }

    void handlerErrorsAreShownAndTheProgramGoesOn()
    {
        TRecordingMessages messages;
        // From timers, as the watcher's errors come: a full stop is added once, and later events still run.
        QTimer::singleShot(0, [] { RunHandler([] { throw EError(QStringLiteral("Nie udało się otworzyć okna")); }); });
        QTimer::singleShot(0, [] { RunHandler([] { throw EError(QStringLiteral("Plik jest uszkodzony.")); }); });
        // A standard exception shows its what() text, and the full stop is added to it as to the
        // others.
        QTimer::singleShot(0, [] { RunHandler([] { throw std::runtime_error("bad_alloc"); }); });
        // A thrown value that is no exception at all still ends as a message with a fixed text,
        // and the loop keeps running.
        QTimer::singleShot(0, [] { RunHandler([] { throw 42; }); });
        bool later = false;
        // This timer is queued after the four that throw, so it runs only if the event loop went
        // on past them; QTRY_VERIFY spins the loop until then.
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(messages.shown.size(), 4);
        // The first text had no full stop and gets one; the second already ended with one and is
        // shown as it was.
        QCOMPARE(messages.shown[0].text, QStringLiteral("Nie udało się otworzyć okna."));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Stickora 2.0"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Error);
        QCOMPARE(messages.shown[1].text, QStringLiteral("Plik jest uszkodzony."));
        QCOMPARE(messages.shown[2].text, QStringLiteral("bad_alloc."));
        QCOMPARE(messages.shown[3].text, QStringLiteral("Nieznany błąd."));
    }

    void writeBeyondTheFileSizeLimitFailsLikeAFullDisk()
    {
        QTemporaryDir dir;
        // fork gives the child its own process, so the lowered limit and any fatal signal stay
        // there and the test runner carries on.
        const pid_t child = fork();
        if (child == 0) {
            // Only what the application object set up stands between the write and the signal.
            rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered, to 16 bytes, so the 4096-character text cannot fit
            // and the save must fail.
            limit.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                SaveStoredText(dir.filePath(QStringLiteral("1.dat")), QString(4096, QLatin1Char('x')));
            } catch (const EError&) {
                // _exit skips the exit handlers and destructors copied from the parent; status 0
                // means the failure came back as EError.
                _exit(0);
            }
            _exit(1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit status to compare, so that case is reported first,
        // with the signal's number.
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

int main(int argc, char* argv[])
{
    // Whatever started the test may have ignored the signal already.
    std::signal(SIGXFSZ, SIG_DFL);
    // Built before qExec so the translations and handlers it installs are in place for every test
    // slot.
    TApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
