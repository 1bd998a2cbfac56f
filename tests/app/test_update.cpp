// The update check at start and from the menu, against a server the test runs on 127.0.0.1.

#include "LocalHttpServerU.h"
#include "app/UpdateFormU.h"
#include "app/UpdateU.h"
#include "app/VersionRequestU.h"
#include "system/testing/RecordingMessagesU.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
const QByteArray versionPath = "/projekty/wersje/stickora.txt";
const QString errorPrefix = QStringLiteral("Błąd podczas sprawdzania wersji! Komunikat:\r");
constexpr int shortTimeoutMs = 400;

enum class TServer { Answers, Refuses, NeverAnswers, LocalFile };
}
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

private:
    void Serve(TServer server, int status, const QByteArray& body);
    static void AddCases();

    std::unique_ptr<TLocalHttpServer> server_;
    std::unique_ptr<TRecordingMessages> messages_;
};

void TestUpdate::initTestCase()
{
    frmUpdate = new TfrmUpdate;
}

void TestUpdate::cleanupTestCase()
{
    delete frmUpdate;
    frmUpdate = nullptr;
}

void TestUpdate::init()
{
    frmUpdate->hide();
    server_ = std::make_unique<TLocalHttpServer>();
    QVERIFY(server_->IsListening());
    // The old recorder must go first: it uninstalls whatever is installed.
    messages_.reset();
    messages_ = std::make_unique<TRecordingMessages>();
}

void TestUpdate::Serve(TServer server, int status, const QByteArray& body)
{
    server_->SetAnswer(versionPath, {status, body, {}, server == TServer::NeverAnswers});
    QUrl url = server_->Url();
    if (server == TServer::Refuses)
        url = RefusingUrl();
    else if (server == TServer::LocalFile)
        url = QUrl::fromLocalFile(QCoreApplication::applicationFilePath());
    qputenv("STICKORA_UPDATE_URL", url.toEncoded());
}

void TestUpdate::AddCases()
{
    QTest::addColumn<TServer>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("announced");

    QTest::newRow("same version") << TServer::Answers << 200 << QByteArray("2.0") << QString();
    QTest::newRow("newer") << TServer::Answers << 200 << QByteArray("2.1") << "2.1";
    QTest::newRow("older") << TServer::Answers << 200 << QByteArray("1.9") << "1.9";
    // The text is compared as it stands; the line break is shown as a blank.
    QTest::newRow("line break") << TServer::Answers << 200 << QByteArray("2.0\n") << "2.0 ";
    QTest::newRow("error status") << TServer::Answers << 500 << QByteArray("2.1") << QString();
    QTest::newRow("refused") << TServer::Refuses << 200 << QByteArray("2.1") << QString();
    QTest::newRow("never answers") << TServer::NeverAnswers << 200 << QByteArray("2.1") << QString();
    // Only web addresses are fetched, whatever the setting says.
    QTest::newRow("local file") << TServer::LocalFile << 200 << QByteArray("2.1") << QString();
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
    QPointer<TUpdate> update = new TUpdate(shortTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(update.isNull(), 5000);

    QVERIFY(messages_->shown.isEmpty());
    QCOMPARE(frmUpdate->isVisible(), !announced.isEmpty());
    if (!announced.isEmpty()) {
        // Shown a second after the answer came, and the program goes on meanwhile.
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(frmUpdate->lblWersja->text(), announced);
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
    Serve(server, status, body);

    QAction item;
    CheckForUpdateNow(&item, shortTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(item.isEnabled(), 5000);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    if (!announced.isEmpty()) {
        QVERIFY(messages_->shown.isEmpty());
        QVERIFY(frmUpdate->isVisible());
        QVERIFY(frmUpdate->isModal());
        QCOMPARE(frmUpdate->lblWersja->text(), announced);
        return;
    }
    QVERIFY(!frmUpdate->isVisible());
    QCOMPARE(messages_->shown.size(), 1);
    const TShownMessage shown = messages_->shown.first();
    if (server == TServer::Answers && status == 200) {
        QCOMPARE(shown.text, QStringLiteral("Posiadasz najnowszą wersję!"));
        QCOMPARE(shown.caption, QStringLiteral("OK"));
        QCOMPARE(shown.icon, TMsgIcon::Information);
    } else {
        QVERIFY2(shown.text.startsWith(errorPrefix) && shown.text.size() > errorPrefix.size(), qPrintable(shown.text));
        QCOMPARE(shown.caption, QStringLiteral("Błąd"));
        QCOMPARE(shown.icon, TMsgIcon::Error);
    }
}

void TestUpdate::manualCheckKeepsTheProgramRunning()
{
    Serve(TServer::NeverAnswers, 200, "2.1");
    QAction item;
    CheckForUpdateNow(&item, shortTimeoutMs);

    // Back at once, with the user told to wait.
    QVERIFY(!item.isEnabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    bool timerFired = false;
    QTimer::singleShot(50, [&] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    QVERIFY(!item.isEnabled());
    QVERIFY(messages_->shown.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(item.isEnabled(), 5000);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(messages_->shown.size(), 1);
    QVERIFY(messages_->shown.first().text.startsWith(errorPrefix));
}

void TestUpdate::redirects_data()
{
    QTest::addColumn<QString>("targetHost");
    QTest::addColumn<bool>("followed");

    QTest::newRow("same host") << "127.0.0.1" << true;
    QTest::newRow("other host") << "localhost" << false;
}

void TestUpdate::redirects()
{
    QFETCH(QString, targetHost);
    QFETCH(bool, followed);
    server_->SetAnswer("/przeniesiony.txt", {200, "2.1", {}, false});
    server_->SetAnswer(versionPath,
                       {302, {}, server_->Url(QStringLiteral("/przeniesiony.txt"), targetHost).toEncoded(), false});
    qputenv("STICKORA_UPDATE_URL", server_->Url().toEncoded());

    QAction item;
    CheckForUpdateNow(&item, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(item.isEnabled(), 5000);

    QCOMPARE(server_->requested.contains("/przeniesiony.txt"), followed);
    QCOMPARE(frmUpdate->isVisible(), followed);
    QCOMPARE(messages_->shown.size(), followed ? 0 : 1);
    if (!followed)
        QVERIFY(messages_->shown.first().text.startsWith(errorPrefix));
}

void TestUpdate::onlyTheStartOfALongBodyIsRead()
{
    server_->SetAnswer(versionPath, {200, QByteArray(1024 * 1024, 'x'), {}, false});
    auto* request = new TVersionRequest(server_->Url(), 5000);
    QSignalSpy received(request, &TVersionRequest::Received);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.first().first().toString(), QString(TVersionRequest::BodyLimit, QLatin1Char('x')));
}

QTEST_MAIN(TestUpdate)
#include "test_update.moc"
