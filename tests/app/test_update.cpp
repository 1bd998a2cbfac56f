// The update check at start and from the menu, against a server the test runs on 127.0.0.1, through the
// helper program of this build; and the request against stand-ins for a helper that does not do its work.

#include "LocalHttpServerU.h"
#include "app/UpdateFormU.h"
#include "app/UpdateU.h"
#include "app/VersionCheckU.h"
#include "app/VersionRequestU.h"
#include "system/ProgramPartsU.h"
#include "system/testing/RecordingMessagesU.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

namespace {
// Path the update check asks for on the test server; the "itself" redirect row counts as a loop,
// so Url() with no path leads here.
const QByteArray versionPath = "/projekty/wersje/stickora.txt";
// Each failed manual check message starts with this text; the reason follows after the carriage
// return.
const QString errorPrefix = QStringLiteral("Błąd podczas sprawdzania wersji! Komunikat:\r");
// Kept short so the rows where the server never answers end well within the 5000 ms waits below.
constexpr int shortTimeoutMs = 400;
const QString helperBroken = QStringLiteral("program sprawdzający wersję nie działa prawidłowo");

// Answers serves status and body; Refuses points the address at RefusingUrl(); NeverAnswers makes
// the server hold the request; LocalFile points it at a file: address.
enum class TServer { Answers, Refuses, NeverAnswers, LocalFile };
}
// Needed so TServer can be a QTest data column.
Q_DECLARE_METATYPE(TServer)

class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void backgroundCheck_data();
    void backgroundCheck();
    void manualCheck_data();
    void manualCheck();
    void manualCheckKeepsTheProgramRunning();
    void redirects_data();
    void redirects();
    void onlyTheStartOfALongBodyIsRead();
    void endlessHeaderEndsAtTheTimeOut();
    void missingHelper();
    void helperThatFails_data();
    void helperThatFails();
    void helperGetsTheAddressAndTimeOutAsArguments();
    void hangingHelperIsKilled();

private:
    // Sets the answer at versionPath and puts the address to check in STICKORA_UPDATE_URL.
    void Serve(TServer server, int status, const QByteArray& body);
    // Puts a shell script in place of the helper, in folder_.
    void StandIn(const QByteArray& script);
    // Shared rows for backgroundCheck and manualCheck, so both checks are held to the same
    // answers.
    static void AddCases();

    // Replaced before each test, so its requested list starts empty.
    std::unique_ptr<TLocalHttpServer> server_;
    std::unique_ptr<TRecordingMessages> messages_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestUpdate::initTestCase()
{
    // frmUpdate is the global window the update code shows; it is made once for the whole run.
    frmUpdate = new TfrmUpdate;
}

void TestUpdate::cleanupTestCase()
{
    delete frmUpdate;
    // Nulled so nothing after this run sees a deleted window.
    frmUpdate = nullptr;
}

void TestUpdate::init()
{
    // A window left shown by an earlier test would spoil the isVisible checks.
    frmUpdate->hide();
    // Points back at the real helper of this build, because StandIn and missingHelper change the
    // folder.
    SetProgramPartsFolder(QStringLiteral(STICKORA_PARTS_BUILD_DIR));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    server_ = std::make_unique<TLocalHttpServer>();
    QVERIFY(server_->IsListening());
    // The old recorder must go first: it uninstalls whatever is installed.
    messages_.reset();
    messages_ = std::make_unique<TRecordingMessages>();
}

void TestUpdate::Serve(TServer server, int status, const QByteArray& body)
{
    // The third field is a redirect target, used only with 302 answers; the fourth makes the
    // server never answer.
    server_->SetAnswer(versionPath, {status, body, {}, server == TServer::NeverAnswers});
    // The answer is set even for Refuses and LocalFile, but those addresses never reach this
    // server.
    QUrl url = server_->Url();
    if (server == TServer::Refuses)
        url = RefusingUrl();
    else if (server == TServer::LocalFile)
        url = QUrl::fromLocalFile(QCoreApplication::applicationFilePath());
    // The check reads its address from this variable.
    qputenv("STICKORA_UPDATE_URL", url.toEncoded());
}

void TestUpdate::AddCases()
{
    QTest::addColumn<TServer>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("announced");

    // True only where the body, trimmed, equals the running version.
    QTest::addColumn<bool>("latest");
    // What a failed manual check says, in part.
    QTest::addColumn<QString>("reason");

    // 31 characters, so adding "8" gives the 32 still accepted and adding "89" the 33 rejected.
    const QByteArray longest = "2.1.0-release.candidate.1234567";
    // "2.0" is what the check takes for the running version, so nothing is announced.
    QTest::newRow("same version") << TServer::Answers << 200 << QByteArray("2.0") << QString() << true << QString();
    // Leading and trailing white space is trimmed before comparing.
    QTest::newRow("same, white space around")
        << TServer::Answers << 200 << QByteArray(" 2.0\r\n") << QString() << true << QString();
    QTest::newRow("newer") << TServer::Answers << 200 << QByteArray("2.1") << "2.1" << false << QString();
    // Any different version is announced, older ones too, not only newer ones.
    QTest::newRow("older") << TServer::Answers << 200 << QByteArray("1.9") << "1.9" << false << QString();
    // The trailing newline is trimmed; the suffix is kept.
    QTest::newRow("suffix") << TServer::Answers << 200 << QByteArray("2.1-beta.2\n") << "2.1-beta.2" << false
                            << QString();
    QTest::newRow("32 characters") << TServer::Answers << 200 << longest + "8" << QString(longest + "8") << false
                                   << QString();
    // Anything else is no answer, however the server sends it.
    QTest::newRow("33 characters") << TServer::Answers << 200 << longest + "89" << QString() << false
                                   << QString("Odpowiedź serwera nie jest numerem wersji");
    QTest::newRow("login page") << TServer::Answers << 200 << QByteArray("<html><body>Zaloguj</body></html>")
                                << QString() << false << QString("Odpowiedź serwera nie jest numerem wersji");
    QTest::newRow("two words") << TServer::Answers << 200 << QByteArray("2.1 beta") << QString() << false
                               << QString("Odpowiedź serwera nie jest numerem wersji");
    // "\n" trims to nothing, which is no version.
    QTest::newRow("empty") << TServer::Answers << 200 << QByteArray("\n") << QString() << false
                           << QString("Odpowiedź serwera nie jest numerem wersji");
    // A valid body does not count when the status is not 200.
    QTest::newRow("not found") << TServer::Answers << 404 << QByteArray("2.1") << QString() << false
                               << QString("Na serwerze nie ma pliku z numerem najnowszej wersji (kod 404).");
    QTest::newRow("error status") << TServer::Answers << 500 << QByteArray("2.1") << QString() << false
                                  << QString("Serwer ma chwilowe kłopoty (kod 500). Spróbuj ponownie później");
    QTest::newRow("refused") << TServer::Refuses << 200 << QByteArray("2.1") << QString() << false
                             << QString("Nie udało się połączyć z serwerem. Sprawdź połączenie z internetem");
    // Only the start is compared; the time follows it.
    QTest::newRow("never answers") << TServer::NeverAnswers << 200 << QByteArray("2.1") << QString() << false
                                   << QString("Serwer nie odpowiedział w ciągu");
    // Only web addresses are fetched, whatever the setting says.
    QTest::newRow("local file") << TServer::LocalFile << 200 << QByteArray("2.1") << QString() << false
                                << QString("Adres sprawdzania wersji");
}

void TestUpdate::backgroundCheck_data()
{
    AddCases();
}

void TestUpdate::backgroundCheck()
{
    QFETCH(TServer, server);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, announced);
    Serve(server, status, body);

    QElapsedTimer clock;
    clock.start();
    // TUpdate deletes itself when done; the QPointer turning null shows the check has ended.
    QPointer<TUpdate> update = new TUpdate(shortTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(update.isNull(), 5000);

    // The background check never shows a message, whatever went wrong.
    QVERIFY(messages_->shown.isEmpty());
    QCOMPARE(frmUpdate->isVisible(), !announced.isEmpty());
    if (!announced.isEmpty()) {
        // Shown a second after the answer came, and the program goes on meanwhile.
        QVERIFY(clock.elapsed() >= 1000);
        // Spaces are removed because the label may hold spaces added for a long version.
        QCOMPARE(frmUpdate->lblWersja->text().remove(QLatin1Char(' ')), announced);
        // Announced from the background, the window leaves the rest of the program usable.
        QVERIFY(!frmUpdate->isModal());
    }
}

void TestUpdate::manualCheck_data()
{
    AddCases();
}

void TestUpdate::manualCheck()
{
    QFETCH(TServer, server);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, announced);
    QFETCH(bool, latest);
    QFETCH(QString, reason);
    Serve(server, status, body);

    QAction item;
    // The item is disabled while the check runs and enabled again when it ends.
    CheckForUpdateNow(&item, shortTimeoutMs);
    // Enabled again marks the end of the check; the override cursor must be gone by then.
    QTRY_VERIFY_WITH_TIMEOUT(item.isEnabled(), 5000);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // A different version is shown in a modal window, with no message.
    if (!announced.isEmpty()) {
        QVERIFY(messages_->shown.isEmpty());
        QVERIFY(frmUpdate->isVisible());
        QVERIFY(frmUpdate->isModal());
        QCOMPARE(frmUpdate->lblWersja->text().remove(QLatin1Char(' ')), announced);
        return;
    }
    // Otherwise the window stays hidden and exactly one message box is shown.
    QVERIFY(!frmUpdate->isVisible());
    QCOMPARE(messages_->shown.size(), 1);
    const TShownMessage shown = messages_->shown.first();
    if (latest) {
        QCOMPARE(shown.text, QStringLiteral("Posiadasz najnowszą wersję!"));
        QCOMPARE(shown.caption, QStringLiteral("OK"));
        QCOMPARE(shown.icon, TMsgIcon::Information);
    } else {
        // reason is only the beginning of what follows the prefix, e.g. the time after "Serwer nie
        // odpowiedział w ciągu".
        QVERIFY2(shown.text.startsWith(errorPrefix + reason), qPrintable(shown.text));
        QCOMPARE(shown.caption, QStringLiteral("Błąd"));
        QCOMPARE(shown.icon, TMsgIcon::Error);
    }
}

void TestUpdate::manualCheckKeepsTheProgramRunning()
{
    // The server never answers, so the check is still running while the state is checked.
    Serve(TServer::NeverAnswers, 200, "2.1");
    QAction item;
    CheckForUpdateNow(&item, shortTimeoutMs);

    // Back at once, with the user told to wait.
    QVERIFY(frmUpdate->isVisible());
    QCOMPARE(frmUpdate->lblText->text(), QStringLiteral("Sprawdzam, czy jest nowa wersja…"));
    QVERIFY(frmUpdate->lblText->isVisibleTo(frmUpdate));
    QVERIFY(!frmUpdate->lblDownload->isVisibleTo(frmUpdate));
    QVERIFY(!item.isEnabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A timer firing shows the event loop runs while the check waits.
    bool timerFired = false;
    QTimer::singleShot(50, [&] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    QVERIFY(!item.isEnabled());
    QVERIFY(messages_->shown.isEmpty());

    // After the 400 ms time-out the check ends: item enabled, cursor restored, window hidden, one
    // error.
    QTRY_VERIFY_WITH_TIMEOUT(item.isEnabled(), 5000);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!frmUpdate->isVisible());
    QCOMPARE(messages_->shown.size(), 1);
    QVERIFY(messages_->shown.first().text.startsWith(errorPrefix));
}

void TestUpdate::redirects_data()
{
    // Either a key of the targets table in redirects() or a path used as it stands.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("same server") << "same server" << true << QString();
    // Resolved against the server that sent the redirect.
    QTest::newRow("relative") << "/przeniesiony.txt" << true << QString();
    QTest::newRow("other host") << "other host" << false << "Serwer kieruje pod inny adres";
    QTest::newRow("other port") << "other port" << false << "Serwer kieruje pod inny adres";
    QTest::newRow("other scheme") << "other scheme" << false << "Serwer kieruje pod inny adres";
    // Redirects straight back to versionPath.
    QTest::newRow("loop") << "itself" << false << "pętli";
    // /petla.txt sends back to versionPath, a loop over two steps.
    QTest::newRow("loop over two") << "/petla.txt" << false << "pętli";
    // A long chain that never comes back is no loop.
    QTest::newRow("chain of three") << "/r1.txt" << true << QString();
    // versionPath → /r4 → … → /r8 → /r9 is six redirects, and the check must stop with too many.
    QTest::newRow("too many") << "/r4.txt" << false << "zbyt wiele razy";
}

void TestUpdate::redirects()
{
    QFETCH(QString, target);
    QFETCH(bool, followed);
    QFETCH(QString, refusal);
    // Same host and port as the version address, so following it stays on this server.
    const QUrl same = server_->Url(QStringLiteral("/przeniesiony.txt"));
    QUrl otherPort = same;
    // RefusingUrl()'s port differs from the server's, so only the port changes.
    otherPort.setPort(RefusingUrl().port());
    QUrl otherScheme = same;
    otherScheme.setScheme(QStringLiteral("https"));
    const QHash<QString, QUrl> targets = {
        {QStringLiteral("same server"), same},
        {QStringLiteral("other host"), server_->Url(QStringLiteral("/przeniesiony.txt"), QStringLiteral("localhost"))},
        {QStringLiteral("other port"), otherPort},
        {QStringLiteral("other scheme"), otherScheme},
        {QStringLiteral("itself"), server_->Url()},
    };
    // Keys become full addresses; a path not in the table is kept as written.
    target = targets.value(target, QUrl(target)).toString();
    // "2.1" differs from the running version, so a followed redirect ends with the window shown.
    server_->SetAnswer("/przeniesiony.txt", {200, "2.1", {}, false});
    server_->SetAnswer("/petla.txt", {302, {}, versionPath, false});
    // /r1.txt → /r2.txt → /r3.txt → /przeniesiony.txt; from /r4.txt on, one more for each.
    for (int n = 1; n <= 8; ++n) {
        const QByteArray next = n == 3 ? QByteArray("/przeniesiony.txt") : "/r" + QByteArray::number(n + 1) + ".txt";
        server_->SetAnswer("/r" + QByteArray::number(n) + ".txt", {302, {}, next, false});
    }
    server_->SetAnswer(versionPath, {302, {}, target.toUtf8(), false});
    qputenv("STICKORA_UPDATE_URL", server_->Url().toEncoded());

    QAction item;
    // A longer time-out so the chains of redirects can run to their end.
    CheckForUpdateNow(&item, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(item.isEnabled(), 5000);

    // A refused redirect never reaches /przeniesiony.txt, so the server records no request for it.
    QCOMPARE(server_->requested.contains("/przeniesiony.txt"), followed);
    QCOMPARE(frmUpdate->isVisible(), followed);
    QCOMPARE(messages_->shown.size(), followed ? 0 : 1);
    if (!followed) {
        const QString text = messages_->shown.first().text;
        QVERIFY2(text.startsWith(errorPrefix) && text.contains(refusal), qPrintable(text));
    }
}

void TestUpdate::onlyTheStartOfALongBodyIsRead()
{
    // 64 MiB of '1', far beyond the 32 characters a version may have.
    server_->SetAnswer(versionPath, {200, QByteArray(64 * 1024 * 1024, '1'), {}, false});
    auto* request = new TVersionRequest(server_->Url(), 5000);
    QSignalSpy failed(request, &TVersionRequest::Failed);
    QVERIFY(failed.wait(5000));
    // Rejected as no version well within the 5000 ms wait.
    QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("Odpowiedź serwera nie jest numerem wersji")));
}

void TestUpdate::endlessHeaderEndsAtTheTimeOut()
{
    // The fifth field is set only here; the request must still end.
    server_->SetAnswer(versionPath, {200, {}, {}, false, true});
    auto* request = new TVersionRequest(server_->Url(), shortTimeoutMs);
    QSignalSpy failed(request, &TVersionRequest::Failed);
    // The time-out, the grace left to the helper and three seconds to spare.
    QVERIFY(failed.wait(shortTimeoutMs + TVersionRequest::HelperGraceMs + 3000));
    // The helper's own time-out speaks, not the program's for a helper that did not end.
    const QString message = failed.first().first().toString();
    QVERIFY2(message.startsWith(QStringLiteral("Serwer nie odpowiedział w ciągu")), qPrintable(message));
}

void TestUpdate::StandIn(const QByteArray& script)
{
    // Named as the program the request starts, inside folder_.
    QFile file(folder_->filePath(QLatin1String(VersionCheckProgram)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The shebang line makes the script runnable by the system shell.
    QVERIFY(file.write("#!/bin/sh\n" + script + "\n") > 0);
    file.close();
    // Without the owner's execute bit the script could not be started.
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    SetProgramPartsFolder(folder_->path());
}

void TestUpdate::missingHelper()
{
    // folder_ is empty here, so there is no helper to start.
    SetProgramPartsFolder(folder_->path());
    auto* request = new TVersionRequest(server_->Url(), shortTimeoutMs);
    QSignalSpy failed(request, &TVersionRequest::Failed);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("nie można uruchomić programu sprawdzającego wersję"));
    // No request reaches the server when the helper cannot start.
    QVERIFY(server_->requested.isEmpty());
}

void TestUpdate::helperThatFails_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");

    // What a working helper says comes through; anything else is the helper's fault, never an answer.
    QTest::newRow("its own message") << QByteArray("echo 'serwer odpowiedział kodem 503'; exit 1")
                                     << "serwer odpowiedział kodem 503";
    // Exit 0 without a version is still a broken helper.
    QTest::newRow("no version") << QByteArray("echo '<html>'; exit 0") << helperBroken;
    // A version counts only with the exit code a working helper uses.
    QTest::newRow("version, other exit code") << QByteArray("echo 2.1; exit 3") << helperBroken;
    // $$ is the shell's own process, so the helper dies by a signal after printing.
    QTest::newRow("version, crashed") << QByteArray("echo 2.1; kill -KILL $$") << helperBroken;
    QTest::newRow("empty message") << QByteArray("exit 1") << helperBroken;
    // Two bytes that are not valid UTF-8.
    QTest::newRow("message not UTF-8") << QByteArray("printf '\\377\\376'; exit 1") << helperBroken;
    // A message that fits only without the limit, and a helper that never stops talking.
    QTest::newRow("message over the limit")
        << QByteArray("head -c " + QByteArray::number(VersionCheckOutputLimit + 1) + " /dev/zero | tr '\\0' x; exit 1")
        << helperBroken;
    // exec replaces the shell with yes, which prints "2.1" lines until killed; it must end as a
    // failure, not hang.
    QTest::newRow("endless output") << QByteArray("exec yes 2.1") << helperBroken;
}

void TestUpdate::helperThatFails()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    StandIn(script);
    auto* request = new TVersionRequest(server_->Url(), shortTimeoutMs);
    QSignalSpy received(request, &TVersionRequest::Received);
    QSignalSpy failed(request, &TVersionRequest::Failed);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(), message);
    // No row may also give an answer.
    QVERIFY(received.isEmpty());
}

void TestUpdate::helperGetsTheAddressAndTimeOutAsArguments()
{
    // $0 is the script's own path, so each argument is written, one per line, beside it; then it
    // answers "2.1".
    StandIn("printf '%s\\n' \"$@\" > \"$0.arguments\"; echo 2.1");
    // Words a shell would split or act on reach the helper untouched.
    const QUrl url(QStringLiteral("http://127.0.0.1:1/a b;touch x$(id).txt"));
    // An unusual time-out, so its place among the arguments can be checked.
    auto* request = new TVersionRequest(url, 1234);
    QSignalSpy received(request, &TVersionRequest::Received);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.first().first().toString(), QStringLiteral("2.1"));
    QFile arguments(folder_->filePath(QLatin1String(VersionCheckProgram) + QLatin1String(".arguments")));
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = arguments.readAll().split('\n');
    // Exactly two arguments, the encoded address and the time-out in ms; the empty last item comes
    // from the final newline.
    QCOMPARE(lines, (QList<QByteArray> {url.toEncoded(), "1234", ""}));
    QCOMPARE(QUrl::fromEncoded(lines.first()), url);
}

void TestUpdate::hangingHelperIsKilled()
{
    // exec keeps the written process number for sleep, so the number in the file is the hanging
    // process.
    StandIn("echo $$ > \"$0.pid\"; exec sleep 60");
    QElapsedTimer clock;
    clock.start();
    auto* request = new TVersionRequest(server_->Url(), shortTimeoutMs);
    QSignalSpy failed(request, &TVersionRequest::Failed);
    QVERIFY(failed.wait(shortTimeoutMs + TVersionRequest::HelperGraceMs + 3000));
    // Not before the helper has had the time to report its own time-out (timers may fire a little early).
    QVERIFY(clock.elapsed() > shortTimeoutMs + TVersionRequest::HelperGraceMs / 2);
    QVERIFY2(failed.first().first().toString().startsWith(QStringLiteral("program sprawdzający wersję nie zakończył")),
             qPrintable(failed.first().first().toString()));

    QFile pidFile(folder_->filePath(QLatin1String(VersionCheckProgram) + QLatin1String(".pid")));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pidFile.readAll().trimmed().toInt();
    QVERIFY(pid > 0);
    // Gone, and reaped: no process of that number is left.
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
}

// Runs the tests inside a QApplication, which the widgets need.
QTEST_MAIN(TestUpdate)
#include "test_update.moc"
