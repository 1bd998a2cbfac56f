/*
 * Checks the note base shared by the note kinds: the header of place, size and colour, a new note
 * centred on the primary screen and kept apart from the others, saving a moved or resized note,
 * and how a drag of an edge gives new bounds. TPlainNote is the smallest note kind, a header
 * followed by the text. TNoteList opens a task list that builds such notes from stored files.
 * FreeNotePlace and ResizedBounds are checked as plain functions with fixed screens and
 * rectangles.
 */
#include "../core/StoreFixtureU.h"
#include "base/ErrorU.h"
#include "notes/NoteResizeU.h"
#include "notes/NoteU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/TaskListU.h"

#include <QTest>

namespace {
const QString tag = QStringLiteral("Notatka testowa");

// The smallest note kind: the header, then the text.
class TPlainNote final : public TNote
{
public:
    TPlainNote() : TNote(QString(), QString(), true) { }
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto note = std::make_unique<TPlainNote>();
        QString payload = text;
        // ReadHeader takes the header lines off the front of payload, which then holds only the
        // text.
        note->ReadHeader(payload);
        note->Text = payload;
        return note;
    }
    void Centre(int width, int height, const QRect& screen, const QList<QPoint>& notePlaces = {})
    {
        CreateCentered("t", "FFFF82", width, height, screen, notePlaces);
    }
    QString GetDescription() const override { return Text; }
    // The text follows the header after one CRLF, with no line break written after it.
    QString GetFileText() const override { return HeaderText(tag) + "\r\n" + Text; }
    void Edit() override { }
};

// A list of plain notes on a data folder of its own.
struct TNoteList
{
    // Members are built before this body runs, so the data folder and the message recorder exist
    // when the store opens.
    TNoteList() { list.OpenStore({{tag, &TPlainNote::CreateFromText}}); }

    TStoreFixture data;
    TRecordingMessages messages;
    TTaskList list;
};
}

class TestNote : public QObject
{
    Q_OBJECT

private slots:
    void createCenteredOnThePrimaryScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("topLeft");
        // 1024 / 2 - 186 / 2 = 419 and 768 / 2 - 181 / 2 = 384 - 90 = 294.
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QPoint(419, 294);
        // 1025 / 2 and 769 / 2 truncate to 512 and 384, so the place is the same.
        QTest::newRow("odd sizes truncate") << QRect(0, 0, 1025, 769) << QPoint(419, 294);
        // The screen's left edge is added: 1920 + 419 = 2339.
        QTest::newRow("primary right of another monitor") << QRect(1920, 0, 1024, 768) << QPoint(2339, 294);
    }
    void createCenteredOnThePrimaryScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, topLeft);
        TPlainNote note;
        note.Centre(186, 181, screen);
        QCOMPARE(QPoint(note.Left, note.Top), topLeft);
        QCOMPARE(QSize(note.Width, note.Height), QSize(186, 181));
        // A note made this way counts as fired and has no alarm date or time.
        QVERIFY(note.Fired);
        QVERIFY(note.DateText.isEmpty() && note.TimeText.isEmpty());
    }

    void newNotesStandApart_data()
    {
        const QPoint first(419, 294);
        QTest::addColumn<QList<QPoint>>("taken");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("no other note") << QList<QPoint> {} << first;
        QTest::newRow("a note elsewhere") << QList<QPoint> {QPoint(10, 10)} << first;
        // A taken place moves the new note 30 right and 30 down.
        QTest::newRow("a note at the first place") << QList<QPoint> {first} << first + QPoint(30, 30);
        QTest::newRow("two new notes before")
            << QList<QPoint> {first, first + QPoint(30, 30)} << first + QPoint(60, 60);
        // A place only 10 and 12 pixels away still counts as taken.
        QTest::newRow("a note moved a little") << QList<QPoint> {first + QPoint(10, -12)} << first + QPoint(30, 30);
        // 186 x 181 at 839,588 would reach past 1024 x 768: the row starts again at the top left.
        QList<QPoint> row;
        // Fifteen places 30 apart along the diagonal, starting at the centred place.
        for (int step = 0; step < 15; ++step)
            row.append(first + QPoint(30, 30) * step);
        QTest::newRow("the row to the corner taken") << row << QPoint(30, 30);
    }
    void newNotesStandApart()
    {
        QFETCH(QList<QPoint>, taken);
        QFETCH(QPoint, place);
        QCOMPARE(FreeNotePlace(QPoint(419, 294), QSize(186, 181), QRect(0, 0, 1024, 768), taken), place);
    }

    void newNoteStandsApartFromTheStoredOnes()
    {
        TNoteList notes;
        TTaskList& list = notes.list;
        for (int i = 0; i < 2; ++i) {
            auto created = std::make_unique<TPlainNote>();
            // NotePlaces collects the places of the notes already in the list, so the second note
            // stands apart from the first.
            created->Centre(186, 181, QRect(0, 0, 1024, 768), NotePlaces(list));
            list.AddTask(tag, std::move(created));
        }
        const auto* second = dynamic_cast<const TNote*>(list.Task(1));
        QVERIFY(second);
        // 419 + 30 and 294 + 30.
        QCOMPARE(QPoint(second->Left, second->Top), QPoint(449, 324));
    }

    void headerReadsAndWritesBack()
    {
        // A negative left and a lower-case colour are kept as read, and the text has no final line
        // break.
        const QString stored = tag + "\r\n-40\r\n7\r\n186\r\n181\r\nffff82\r\nrest\r\nof it";
        auto note = TPlainNote::CreateFromText(stored);
        auto& plain = static_cast<TPlainNote&>(*note);
        QCOMPARE(plain.Left, -40);
        QCOMPARE(plain.Top, 7);
        QCOMPARE(plain.Width, 186);
        QCOMPARE(plain.Height, 181);
        QCOMPARE(plain.ColorText, QString("ffff82"));
        QCOMPARE(plain.Text, QString("rest\r\nof it"));
        // The header is written back exactly as it was read.
        QCOMPARE(plain.GetFileText(), stored);
    }

    void headerRefusesDamagedNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("word for Left") << tag + "\r\nleft\r\n7\r\n186\r\n181\r\nffff82\r\n";
        QTest::newRow("empty Height") << tag + "\r\n1\r\n7\r\n186\r\n\r\nffff82\r\n";
        // The header needs five lines after the tag, and only two follow.
        QTest::newRow("too few lines") << tag + "\r\n1\r\n7";
    }
    void headerRefusesDamagedNumbers()
    {
        QFETCH(QString, stored);
        // A damaged header throws EConvertError instead of giving a note.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TPlainNote::CreateFromText(stored));
    }

    void setPositionAndSetSizeRewriteTheFile()
    {
        TNoteList notes;
        auto created = std::make_unique<TPlainNote>();
        TPlainNote* note = created.get();
        note->Centre(186, 181, QRect(0, 0, 1024, 768));
        notes.list.AddTask(tag, std::move(created));
        const QString file = TStoreFixture::TaskFiles().value(0);

        note->SetPosition(QPoint(-40, 12));
        // The stored file ends with a CRLF after the text, which GetFileText itself does not
        // write.
        QCOMPARE(TStoreFixture::Read(file), (tag + "\r\n-40\r\n12\r\n186\r\n181\r\nFFFF82\r\nt\r\n").toUtf8());
        // SetSize takes the new width and height as a QPoint.
        note->SetSize(QPoint(300, 200));
        QCOMPARE(TStoreFixture::Read(file), (tag + "\r\n-40\r\n12\r\n300\r\n200\r\nFFFF82\r\nt\r\n").toUtf8());
        QVERIFY(notes.messages.shown.isEmpty());
    }

    // The window's rules with the numbers of a text note window (minimum 100 x 100) at 500,400, 186 x 181.
    void resizeRules_data()
    {
        QTest::addColumn<TResizeEdge>("edge");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("bounds");
        // The right edge follows the cursor's x: 800 - 500 = 300.
        QTest::newRow("right grows") << TResizeEdge::Right << QPoint(800, 0) << QRect(500, 400, 300, 181);
        // The width is clamped to the minimum of 100.
        QTest::newRow("right stops at the minimum") << TResizeEdge::Right << QPoint(0, 0) << QRect(500, 400, 100, 181);
        QTest::newRow("bottom stops at the minimum")
            << TResizeEdge::Bottom << QPoint(0, 0) << QRect(500, 400, 186, 100);
        // Width 700 - 500 = 200 and height 650 - 400 = 250.
        QTest::newRow("bottom-right") << TResizeEdge::BottomRight << QPoint(700, 650) << QRect(500, 400, 200, 250);
        // The right edge stays at 500 + 186 = 686, so the width is 686 - 450 = 236.
        QTest::newRow("left grows, right edge stays")
            << TResizeEdge::Left << QPoint(450, 0) << QRect(450, 400, 236, 181);
        // A width of 686 - 585 = 101 is still taken.
        QTest::newRow("left stops above the minimum")
            << TResizeEdge::Left << QPoint(585, 0) << QRect(585, 400, 101, 181);
        // When the left edge would leave a width below the minimum, the bounds stay as they were
        // instead of being clamped.
        QTest::newRow("left far right does nothing")
            << TResizeEdge::Left << QPoint(2000, 0) << QRect(500, 400, 186, 181);
        QTest::newRow("top stops above the minimum") << TResizeEdge::Top << QPoint(0, 480) << QRect(500, 480, 186, 101);
        // Here 581 - 481 = 100, the minimum itself, and the top edge does not move.
        QTest::newRow("top far down does nothing") << TResizeEdge::Top << QPoint(0, 481) << QRect(500, 400, 186, 181);
        // Both edges move: 686 - 400 = 286 wide and 581 - 300 = 281 high.
        QTest::newRow("top-left up and left") << TResizeEdge::TopLeft << QPoint(400, 300) << QRect(400, 300, 286, 281);
        // Width 750 - 500 = 250, and the top at 350 gives a height of 581 - 350 = 231.
        QTest::newRow("top-right") << TResizeEdge::TopRight << QPoint(750, 350) << QRect(500, 350, 250, 231);
        // A cursor y of 500 would give a height of 100, and the expected bounds keep 181 while the
        // left edge moves.
        QTest::newRow("bottom-left height tested")
            << TResizeEdge::BottomLeft << QPoint(450, 500) << QRect(450, 400, 236, 181);
        // At y 650 the height becomes 650 - 400 = 250, with the width 236 as before.
        QTest::newRow("bottom-left grows") << TResizeEdge::BottomLeft << QPoint(450, 650) << QRect(450, 400, 236, 250);
    }
    void resizeRules()
    {
        QFETCH(TResizeEdge, edge);
        QFETCH(QPoint, cursor);
        QFETCH(QRect, bounds);
        // Every row starts from 500,400, 186 x 181, with a minimum of 100 x 100.
        QCOMPARE(ResizedBounds(edge, QRect(500, 400, 186, 181), cursor, QSize(100, 100)), bounds);
    }
};

QTEST_GUILESS_MAIN(TestNote)
#include "test_note.moc"
