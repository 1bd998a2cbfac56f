/*
 * Checks text notes through TNoteFixture: a stored file is loaded into a note and a window, or a
 * new note is created through AddTask, and the file is then read back to see what was written or
 * kept. The rows cover stored text that survives a load and a save byte for byte, the seven-line
 * form and centred place of a new note, a description cut at fifty characters, the report of a
 * damaged file, and windows kept within the screens and above the minimum size.
 */
#include "NoteFixtureU.h"
#include "notes/NoteTextViewU.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestTextNote : public QObject
{
    Q_OBJECT

private slots:
    void storedFormComesBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "abc";
        QTest::newRow("several lines") << "pierwsza\r\ndruga\r\n\r\nczwarta";
        QTest::newRow("trailing line break") << "abc\r\n";
        QTest::newRow("empty") << "";
        QTest::newRow("Polish letters") << QString::fromUtf8("Zażółć gęślą jaźń ŁÓDŹ");
        QTest::newRow("markup is text") << "<b>x</b>";
    }
    void storedFormComesBackUnchanged()
    {
        QFETCH(QString, text);
        // The header gives left, top, width, height and colour in that order, as the geometry
        // check below confirms; a negative left is kept as given.
        const QByteArray stored = TNoteFixture::StoredNote("-40\r\n12\r\n200\r\n150\r\nFFFF82", text);
        {
            TNoteFixture notes;
            notes.Load({{"5.dat", stored}});
            QCOMPARE(notes.list.Count(), 1);
            const TTextNote& note = notes.Note(0);
            QCOMPARE(note.Text, text);
            QVERIFY(note.Fired);
            // A loaded text note is already fired and carries no date or time.
            QVERIFY(note.DateText.isEmpty() && note.TimeText.isEmpty());
            // Shown at its stored place and size, on the desktop, the text as typed.
            const TVisualTextNote& window = notes.Window(0);
            QVERIFY(window.isVisible());
            QCOMPARE(window.geometry(), QRect(-40, 12, 200, 150));
            QCOMPARE(notes.layer.current.value(&window), TDesktopPlace::Desktop);
            QTRY_VERIFY(window.lblText->IsComplete());
            // The label shows the text with CRLF turned into LF and outer blanks trimmed, while
            // FullText keeps it exactly as stored.
            QCOMPARE(window.lblText->text(), QString(text).replace("\r\n", "\n").trimmed());
            QCOMPARE(window.FullText, text);
            // Saving without a change must write the very bytes that were loaded, and no message
            // may have been shown.
            notes.list.SaveTask(&note);
            QCOMPARE(TStoreFixture::Read("5.dat"), stored);
            QVERIFY(notes.messages.shown.isEmpty());
        }
    }

    void newNoteIsCentredAndStoredInSevenLines()
    {
        TNoteFixture notes;
        notes.Open();
        notes.list.AddTask(TTextNote::TypeTag, TTextNote::CreateNew("abc", "FFFF82", NotePlaces(notes.list)));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // 186 and 181 are the default width and height, and 93 and 90 are half of each, rounded
        // down; a 1920 x 1080 screen at 0,0 gives 960 - 93 = 867 and 540 - 90 = 450.
        const int left = screen.left() + screen.width() / 2 - 93, top = screen.top() + screen.height() / 2 - 90;
        const QString file = TStoreFixture::TaskFiles().value(0);
        // The file holds the type line, the four numbers, the colour and the text, each ending in
        // CRLF.
        QCOMPARE(TStoreFixture::Read(file),
                 QStringLiteral("Notatka tekstowa\r\n%1\r\n%2\r\n186\r\n181\r\nFFFF82\r\nabc\r\n")
                     .arg(left)
                     .arg(top)
                     .toUtf8());
        QCOMPARE(notes.Window(0).geometry(), QRect(left, top, 186, 181));
        QCOMPARE(notes.Note(0).GetDescription(), QString("Fragment: abc"));
    }

    void description_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        const QString fifty(50, QLatin1Char('x'));
        QTest::newRow("50 characters in full") << fifty << "Fragment: " + fifty;
        QTest::newRow("51 characters cut") << fifty + "y" << "Fragment: " + fifty + "...";
        // The cut counts UTF-16 units: 49 x's and the CR make fifty, so the LF is dropped and the
        // ellipsis follows the CR.
        QTest::newRow("CR LF pair cut in two")
            << QString(49, 'x') + "\r\nz" << "Fragment: " + QString(49, 'x') + "\r...";
        QTest::newRow("markup stays text") << "<b>x</b>"
                                           << "Fragment: <b>x</b>";
        // The emoji is two UTF-16 units lying across the fiftieth place, so both are dropped and
        // the cut falls after the 49 x's.
        QTest::newRow("never half a character")
            << QString(49, 'x') + QString::fromUtf8("\U0001F600") + "z" << "Fragment: " + QString(49, 'x') + "...";
    }
    void description()
    {
        QFETCH(QString, text);
        QFETCH(QString, description);
        TNoteFixture notes;
        notes.Open();
        notes.list.AddTask(TTextNote::TypeTag, TTextNote::CreateNew(text, "FFFF82", NotePlaces(notes.list)));
        QCOMPARE(notes.Note(0).GetDescription(), description);
    }

    void damagedNoteIsReportedAndItsFileKept_data()
    {
        QTest::addColumn<QString>("header");
        QTest::newRow("number") << "left\r\n12\r\n200\r\n150\r\nFFFF82";
        QTest::newRow("colour") << "1\r\n12\r\n200\r\n150\r\nFFFG82";
    }
    void damagedNoteIsReportedAndItsFileKept()
    {
        QFETCH(QString, header);
        TNoteFixture notes;
        const QByteArray stored = TNoteFixture::StoredNote(header, "tekst");
        notes.Load({{"5.dat", stored}});
        // A file whose number or colour does not read gives no note and no window, one message
        // with the reading-error prefix, and a file left untouched.
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QVERIFY(notes.messages.shown[0].text.startsWith("Błąd podczas odczytu zadania: "));
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void noteBeyondEveryScreenIsShownOnThePrimaryOne()
    {
        TNoteFixture notes;
        const QByteArray stored = TNoteFixture::StoredNote("30000\r\n-9000\r\n200\r\n150\r\nFFFF82", "daleko");
        const QByteArray corner = TNoteFixture::StoredNote("-190\r\n-140\r\n200\r\n150\r\nFFFF82", "brzeg");
        notes.Load({{"5.dat", stored},
                    {"6.dat", corner},
                    {"7.dat", TNoteFixture::StoredNote("-100\r\n50\r\n200\r\n150\r\nFFFF82", "lewo")}});
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        // A note far from every screen is shown inside the primary screen, while its stored Left
        // stays 30000.
        QVERIFY(primary.contains(notes.Window(0).geometry()));
        QCOMPARE(notes.Note(0).Left, 30000);
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
        // A corner on the screen but the pin bar off it: moved within reach, stored as it was.
        QCOMPARE(notes.Window(1).geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(TStoreFixture::Read("6.dat"), corner);
        // Partly visible with its pin bar in reach: as stored.
        QCOMPARE(notes.Window(2).geometry().topLeft(), QPoint(-100, 50));
    }

    void storedSizeBelowTheMinimumShowsTheMinimum()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n40\r\n20\r\nFFFF82", "mała")}});
        // The window shows 100 x 100, the minimum, yet the note keeps its stored width of 40.
        QCOMPARE(notes.Window(0).size(), QSize(100, 100));
        QCOMPARE(notes.Note(0).Width, 40);
    }
};

QTEST_MAIN(TestTextNote)
#include "test_textnote.moc"
