// The system's reasons as the user reads them: the common causes in Polish with the system's text kept as a
// detail, anything else as the system gave it.

#include "base/ErrorU.h"
#include "base/SystemReasonU.h"

#include <QTest>

#include <cerrno>
#include <new>

class TestSystemReason : public QObject
{
    Q_OBJECT

private slots:
    void systemTexts_data();
    void systemTexts();
    void errorNumbersReadAsTheirTexts();
    void memoryRunningOutIsSaidSo();
};

void TestSystemReason::systemTexts_data()
{
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("no space") << qt_error_string(ENOSPC) << "Na dysku zabrakło miejsca.";
    QTest::newRow("quota") << qt_error_string(EDQUOT) << "Na dysku zabrakło miejsca.";
    QTest::newRow("read-only") << qt_error_string(EROFS) << "Dysk lub folder jest tylko do odczytu";
    QTest::newRow("no permission") << qt_error_string(EACCES) << "Brak uprawnień do tego pliku lub folderu.";
    QTest::newRow("not permitted") << qt_error_string(EPERM) << "Brak uprawnień do tego pliku lub folderu.";
    QTest::newRow("no memory") << qt_error_string(ENOMEM) << "Zabrakło pamięci.";
    QTest::newRow("refused") << qt_error_string(ECONNREFUSED) << "Nie udało się połączyć z serwerem.";
    // Qt puts words of its own around the system's.
    QTest::newRow("inside Qt's words") << "Cannot open destination file: " + qt_error_string(ENOSPC)
                                       << "Na dysku zabrakło miejsca.";
    QTest::newRow("other reason") << qt_error_string(ENOENT) << QString();
    QTest::newRow("own words") << QStringLiteral("to nie jest zwykły plik") << QString();
}

void TestSystemReason::systemTexts()
{
    QFETCH(QString, systemText);
    QFETCH(QString, sentence);
    const QString said = SystemReasonText(systemText);
    if (sentence.isEmpty()) {
        QCOMPARE(said, systemText);
        return;
    }
    QVERIFY2(said.startsWith(sentence), qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral(" (") + systemText + QLatin1Char(')')), qPrintable(said));
}

void TestSystemReason::errorNumbersReadAsTheirTexts()
{
    QCOMPARE(SystemReasonText(EROFS), SystemReasonText(qt_error_string(EROFS)));
    QCOMPARE(SystemReasonText(ENOENT), qt_error_string(ENOENT));
}

void TestSystemReason::memoryRunningOutIsSaidSo()
{
    const QString said = ErrorText(std::bad_alloc());
    QVERIFY2(said.startsWith(QStringLiteral("Zabrakło pamięci. Zamknij inne programy")), qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral("(std::bad_alloc)")), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestSystemReason)
#include "test_systemreason.moc"
