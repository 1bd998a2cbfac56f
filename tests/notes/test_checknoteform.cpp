/*
 * Checks the stored form of checklist notes without any window. TStoredCheckNote is a
 * TCheckNoteBase whose CreateFromText only parses the text and whose Edit does nothing.
 * TStoredKindFixture loads and saves it through the task list. The tests round-trip files byte for
 * byte, check how ticks and rows are read, accept files missing their final line ends and refuse
 * damaged ones while keeping the file. They also check FlattenLine, which turns each kind of line
 * break into a single space.
 */
#include "StoredKindFixtureU.h"
#include "notes/CheckNoteBaseU.h"

#include <QTest>

namespace {
class TStoredCheckNote final : public TCheckNoteBase
{
public:
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto note = std::make_unique<TStoredCheckNote>();
        // Only parsing happens here; no window is built.
        note->ReadStoredText(text);
        return note;
    }
    // Does nothing, since these tests never open an editor.
    void Edit() override { }
};

using TCheckNotes = TStoredKindFixture<TStoredCheckNote>;

const QString header = QStringLiteral("Notatka z listą zadań\r\n10\r\n20\r\n203\r\n175\r\nFAFF95\r\n");

// The stored file of a note with the given heading and six (tick, text) lines, as the program writes it.
QByteArray Stored(const QString& heading, const QStringList& items)
{
    QString text = header + heading + "\r\n";
    for (const QString& item : items)
        text += item + "\r\n";
    return (text + "\r\n").toUtf8();
}

const QStringList sixEmpty = {"0", "", "0", "", "0", "", "0", "", "0", "", "0", ""};
}

class TestCheckNoteForm : public QObject
{
    Q_OBJECT

private slots:
    // Each row must survive a load followed by a save unchanged, including ticks on empty items, a
    // one-space item and an empty heading.
    void storedFormComesBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("items 1 and 4") << Stored(
            "Zakupy", {"-1", "chleb", "0", "", "0", "", "0", QStringLiteral("masło"), "0", "", "0", ""});
        QTest::newRow("no items") << Stored("Pusta", sixEmpty);
        QTest::newRow("tick on an empty item") << Stored("x", {"0", "", "-1", "", "0", "", "0", "", "0", "", "-1", ""});
        QTest::newRow("an item that is one space")
            << Stored("x", {"0", " ", "0", "", "0", "", "0", "", "0", "", "0", ""});
        QTest::newRow("Polish letters everywhere")
            << Stored(QStringLiteral("Zażółć"),
                      {"-1", QStringLiteral("gęślą"), "0", QStringLiteral("jaźń"), "-1", QStringLiteral("ŁÓDŹ"), "0",
                       "4", "-1", "5", "0", "6"});
        QTest::newRow("empty heading") << Stored("", sixEmpty);
    }
    void storedFormComesBackByteForByte()
    {
        QFETCH(QByteArray, stored);
        TStoreFixture data;
        TCheckNotes notes;
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 1);
        const TStoredCheckNote& note = notes.Note(0);
        // A checklist loads as already fired, with no date or time.
        QVERIFY(note.Fired);
        QVERIFY(note.DateText.isEmpty() && note.TimeText.isEmpty());
        // SaveTask rewrites 5.dat from the parsed note, and the result must equal the input.
        notes.list.SaveTask(&note);
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
        QVERIFY(notes.messages.shown.isEmpty());
    }

    void itemsKeepTheirRows()
    {
        TStoreFixture data;
        TCheckNotes notes;
        // Ticks are read loosely: -1, 1 and True all give a ticked item and 0 an unticked one.
        // Items keep their rows, so masło stays at index 3.
        notes.Load(
            {{"5.dat",
              Stored("Zakupy",
                     {"-1", "chleb", "0", "", "-1", "", "1", QStringLiteral("masło"), "0", "", "True", "ser"})}});
        const TToDoList& items = notes.Note(0).Items;
        const QStringList texts = {"chleb", "", "", QStringLiteral("masło"), "", "ser"};
        const QList<bool> ticks = {true, false, true, true, false, true};
        for (int n = 0; n < 6; ++n) {
            QCOMPARE(items[size_t(n)].ItemText, texts[n]);
            QCOMPARE(items[size_t(n)].Ticked, ticks[n]);
        }
        QCOMPARE(notes.Note(0).Text, QString("Zakupy"));
        QCOMPARE(notes.Note(0).GetDescription(), QString("Zakupy"));
    }

    // A file that lost its final empty line, or also the line end of its last item, keeps that item whole.
    void fileWithoutItsFinalLineBreaks_data()
    {
        QTest::addColumn<int>("chop");
        // Chopping 2 bytes drops the closing CR LF; chopping 4 also drops the CR LF after
        // ostatnie.
        QTest::newRow("final empty line lost") << 2;
        QTest::newRow("last line end lost too") << 4;
    }
    void fileWithoutItsFinalLineBreaks()
    {
        QFETCH(int, chop);
        const QByteArray whole = Stored("x", {"0", "a", "0", "b", "0", "c", "0", "d", "0", "e", "-1", "ostatnie"});
        TStoreFixture data;
        TCheckNotes notes;
        notes.Load({{"5.dat", whole.chopped(chop)}});
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(notes.Note(0).Items[5].ItemText, QString("ostatnie"));
        QVERIFY(notes.Note(0).Items[5].Ticked);
        notes.list.SaveTask(&notes.Note(0));
        // Saving restores the whole form, with both line ends added back.
        QCOMPARE(TStoreFixture::Read("5.dat"), whole);
    }

    // A word as a tick, a file that stops early, a heading with no items, or a header number with
    // a point: each one makes the file unreadable.
    void damagedFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("tick is a word") << Stored("x", {"0", "a", "tak", "b", "0", "", "0", "", "0", "", "0", ""});
        QTest::newRow("file ends after item 3") << (header + "x\r\n0\r\na\r\n0\r\nb\r\n0\r\nc\r\n").toUtf8();
        QTest::newRow("heading only") << (header + "x\r\n").toUtf8();
        QTest::newRow("header number") << Stored("x", sixEmpty).replace("\r\n175\r\n", "\r\n17.5\r\n");
    }
    void damagedFileIsRefusedAndKept()
    {
        QFETCH(QByteArray, stored);
        TStoreFixture data;
        TCheckNotes notes;
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QVERIFY(notes.messages.shown[0].text.startsWith("Błąd podczas odczytu zadania: "));
        // A refused file is left byte for byte as it was.
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
    }

    void flattenLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flat");
        // CR LF is a single break, but two LFs give two spaces, so each break maps to exactly one
        // space.
        QTest::newRow("CR LF is one break") << "a\r\nb"
                                            << "a b";
        QTest::newRow("lone CR and LF") << "a\rb\nc"
                                        << "a b c";
        QTest::newRow("two breaks") << "a\n\nb"
                                    << "a  b";
        QTest::newRow("Unicode separators") << QStringLiteral("a\u2028b\u2029c") << "a b c";
        QTest::newRow("nothing to do") << QStringLiteral("zwykły tekst ") << QStringLiteral("zwykły tekst ");
    }
    void flattenLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, flat);
        QCOMPARE(FlattenLine(text), flat);
    }

    // Line breaks that reach the heading or an item never shift the lines of the file.
    void lineBreaksNeverShiftTheFile()
    {
        TStoreFixture data;
        TCheckNotes notes;
        notes.Open();
        auto created = std::make_unique<TStoredCheckNote>();
        created->Text = "nagłówek\r\nz podziałem";
        created->ColorText = "FAFF95";
        created->Items[0] = {"jeden\ndwa", true};
        created->Items[5] = {QStringLiteral("pięć\u2028sześć"), false};
        notes.list.AddTask(TStoredCheckNote::TypeTag, std::move(created));
        const QString file = TStoreFixture::TaskFiles().value(0);
        // Six header lines, the heading, twelve item lines and the final empty line give 6 + 1 +
        // 12 + 1 = 20. No break inside the heading or the items added a line.
        QCOMPARE(QString::fromUtf8(TStoreFixture::Read(file)).count("\r\n"), 20);
        TCheckNotes restarted;
        restarted.Open();
        QCOMPARE(restarted.list.Count(), 1);
        // The heading's CR LF became a single space when it was written.
        QCOMPARE(restarted.Note(0).Text, QStringLiteral("nagłówek z podziałem"));
        QCOMPARE(restarted.Note(0).Items[0].ItemText, QString("jeden dwa"));
        QVERIFY(restarted.Note(0).Items[0].Ticked);
        QCOMPARE(restarted.Note(0).Items[5].ItemText, QStringLiteral("pięć sześć"));
    }
};

QTEST_GUILESS_MAIN(TestCheckNoteForm)
#include "test_checknoteform.moc"
