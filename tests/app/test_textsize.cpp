/*
 * Tests that the text size is read from and written to the settings file, and that note windows,
 * checklist rows and the task list take a new size at once. Each test makes a TSizeGuard so that
 * the size is back at Normal when the test ends. Fixtures give each test its own store and a
 * recorder for shown messages. Most view tests load their windows first and change the size
 * afterwards. The _data slots run each of them once per size.
 */
#include "../notes/NoteFixtureU.h"
#include "app/TaskMgrU.h"
#include "app/TextSizeSettingU.h"
#include "notes/CheckNoteU.h"
#include "notes/DateNoteU.h"
#include "notes/NoteTextViewU.h"
#include "notes/VisualCheckNoteU.h"
#include "notes/VisualDateNoteU.h"
#include "tasks/ProgramSettingsU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/TextSizeU.h"
#include "windowkit/TrackBarU.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeView>

// Lets TTextSize serve as a QTest column type and be read back by QFETCH.
Q_DECLARE_METATYPE(TTextSize)

namespace {
// Joins numbered lines with CRLF, e.g. Lines(3) gives "wiersz 1\r\nwiersz 2\r\nwiersz 3"; a count
// below 1 gives an empty string.
QString Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("wiersz %1").arg(i);
    return lines.join("\r\n");
}

// A stored date note whose text ends with "wiersz 9", the last line dateNoteTextFollowsTheSize
// expects to reach.
const QByteArray dateNote = QStringLiteral("Notatka z terminem\r\n300\r\n200\r\n205\r\n219\r\nFFFF82\r\n"
                                           "20.10.2031\r\n21:00\r\n-1\r\n21.10.2031\r\n12:00\r\n%1\r\n")
                                .arg(Lines(9))
                                .toUtf8();
// A stored checklist note; the test below reads Boxes[5], so it relies on this note giving at
// least six rows.
const QByteArray checkNote = QStringLiteral("Notatka z listą zadań\r\n300\r\n200\r\n203\r\n175\r\nFAFF95\r\nZakupy\r\n"
                                            "0\r\nchleb\r\n-1\r\nmasło\r\n0\r\nser\r\n0\r\njaja\r\n0\r\nmleko\r\n0\r\n"
                                            "kawa\r\n")
                                 .toUtf8();

// Adds one row per AllTextSizes value, named by that size's caption.
void AddSizeRows()
{
    QTest::addColumn<TTextSize>("size");
    for (TTextSize size : AllTextSizes)
        QTest::newRow(qPrintable(TextSizeCaption(size))) << size;
}

// The size goes back to the default after each test, as a start without settings has it.
struct TSizeGuard
{
    // The destructor also runs when a QVERIFY returns early, so a failed test does not hand its
    // size to the next test.
    ~TSizeGuard() { TextSizes().Set(TTextSize::Normal); }
};

// The text as drawn ends with the last line, and at the end of the track bar that line's bottom is the
// view's bottom: not a pixel of it hidden, nothing blank below it.
void VerifyLastLineReachable(TVisualTextNote& window, const QString& lastLine)
{
    // QTRY polls until the label reports its text complete, because the text may not all be shown
    // straight after a change.
    QTRY_VERIFY(window.lblText->IsComplete());
    QVERIFY(window.lblText->text().endsWith(lastLine));
    const int viewport = window.lblText->height();
    // When the text fits the label, nothing scrolls, so the track bar must stay hidden.
    if (window.lblText->TextHeight() <= viewport) {
        QVERIFY(!window.TrackBarShown());
        return;
    }
    QVERIFY(window.TrackBarShown());
    window.ScrollBar->SetPosition(window.ScrollBar->Max());
    // At the bar's maximum, the scroll offset must equal the text height minus the viewport, e.g.
    // text 400 high in a 181 viewport needs scroll 219.
    QCOMPARE(window.lblText->TextHeight() - window.lblText->Scroll(), viewport);
}
}

class TestTextSize : public QObject
{
    Q_OBJECT

private slots:
    void storedSizeIsReadAtStart_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<TTextSize>("size");
        // A null array means no settings file is written at all.
        QTest::newRow("no file: today's look") << QByteArray() << TTextSize::Normal;
        QTest::newRow("large") << QByteArray("RozmiarTekstu=duzy\r\n") << TTextSize::Large;
        QTest::newRow("name in any case, among other lines")
            << QByteArray("Inne=1\r\nrozmiartekstu=bardzo-duzy\r\n") << TTextSize::ExtraLarge;
        QTest::newRow("small") << QByteArray("RozmiarTekstu=maly") << TTextSize::Small;
        QTest::newRow("unknown word") << QByteArray("RozmiarTekstu=olbrzymi\r\n") << TTextSize::Normal;
    }
    void storedSizeIsReadAtStart()
    {
        QFETCH(QByteArray, file);
        QFETCH(TTextSize, size);
        TStoreFixture data;
        TRecordingMessages messages;
        TSizeGuard guard;
        // Small is set first, so a Normal result proves that LoadTextSize replaced the size rather
        // than leaving it alone.
        TextSizes().Set(TTextSize::Small);
        if (!file.isNull())
            TStoreFixture::Write("ustawienia.dat", file);
        LoadTextSize();
        QCOMPARE(TextSizes().Current(), size);
        // A missing file and an unknown word both fall back silently, without any message.
        QVERIFY(messages.shown.isEmpty());
    }

    void chosenSizeIsStoredKeepingOtherSettings()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TSizeGuard guard;
        TStoreFixture::Write("ustawienia.dat", "Inne=1\r\nRozmiarTekstu=maly\r\n");
        ChooseTextSize(TTextSize::ExtraLarge);
        QCOMPARE(TextSizes().Current(), TTextSize::ExtraLarge);
        // Only the size line is rewritten; the other line keeps its place and value.
        QCOMPARE(TStoreFixture::Read("ustawienia.dat"), QByteArray("Inne=1\r\nRozmiarTekstu=bardzo-duzy\r\n"));
        ChooseTextSize(TTextSize::Normal);
        // Reloading after choosing Normal checks that the stored file holds Normal too.
        LoadTextSize();
        QCOMPARE(TextSizes().Current(), TTextSize::Normal);
        // Settings are never a task: the store does not list them.
        QVERIFY(!TStoreFixture::Exists("list.dat"));
        QVERIFY(messages.shown.isEmpty());
    }

    void failedWriteIsToldAndTheSizeHolds()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TSizeGuard guard;
        // A folder in the file's place: it can be neither read as settings nor replaced.
        QVERIFY(QDir().mkpath(TProgramSettings::FilePath()));
        // The size still changes in memory when the write fails.
        ChooseTextSize(TTextSize::Large);
        QCOMPARE(TextSizes().Current(), TTextSize::Large);
        // Exactly one message is shown, and it opens with the failure text.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Nie udało się")));
    }

    void textNoteFollowsTheSizeAtOnce_data() { AddSizeRows(); }
    void textNoteFollowsTheSizeAtOnce()
    {
        QFETCH(TTextSize, size);
        TSizeGuard guard;
        TNoteFixture notes;
        // Eight lines fit the viewport at the two smaller sizes, not at the two larger ones.
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", Lines(8))},
                    {"6.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", Lines(40))}});
        TVisualTextNote& shortNote = notes.Window(0);
        TVisualTextNote& longNote = notes.Window(1);
        QVERIFY(!shortNote.TrackBarShown());
        // The long note is scrolled to its end before the change, so the reach check also covers a
        // scroll position carried across the change.
        longNote.ScrollBar->SetPosition(longNote.ScrollBar->Max());

        TextSizes().Set(size);
        for (TVisualTextNote* window : {&shortNote, &longNote})
            QCOMPARE(window->lblText->font().pixelSize(), TextPixels(13));
        // Eight lines need the bar only at the two larger sizes.
        QCOMPARE(shortNote.TrackBarShown(), size == TTextSize::Large || size == TTextSize::ExtraLarge);
        VerifyLastLineReachable(shortNote, QStringLiteral("wiersz 8"));
        VerifyLastLineReachable(longNote, QStringLiteral("wiersz 40"));
    }

    void notesLoadedAfterAChangeShowTheSize()
    {
        TSizeGuard guard;
        // The size is set before loading, so windows created after a change must pick it up.
        TextSizes().Set(TTextSize::ExtraLarge);
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", Lines(30))}});
        // 20 pixels is the size this test expects for the 13-pixel base at ExtraLarge.
        QCOMPARE(notes.Window(0).lblText->font().pixelSize(), 20);
        VerifyLastLineReachable(notes.Window(0), QStringLiteral("wiersz 30"));
    }

    void dateNoteTextFollowsTheSize_data() { AddSizeRows(); }
    void dateNoteTextFollowsTheSize()
    {
        QFETCH(TTextSize, size);
        TSizeGuard guard;
        TNoteFixture notes;
        notes.Load({{"5.dat", dateNote}});
        TVisualDateNote& window = *notes.As<TDateNote>(0).Window;
        TextSizes().Set(size);
        // Date note text uses the same 13-pixel base as text notes.
        QCOMPARE(window.lblText->font().pixelSize(), TextPixels(13));
        // The text scrolls above the deadline and alarm lines, which keep their band.
        QVERIFY(window.lblText->geometry().bottom() < window.lblTermin->y());
        VerifyLastLineReachable(window, QStringLiteral("wiersz 9"));
    }

    void checklistRowsGrowWithTheText_data() { AddSizeRows(); }
    void checklistRowsGrowWithTheText()
    {
        QFETCH(TTextSize, size);
        TSizeGuard guard;
        TNoteFixture notes;
        notes.Load({{"5.dat", checkNote}});
        TVisualCheckNote& window = *notes.As<TCheckNote>(0).Window;
        TextSizes().Set(size);
        const QFontMetrics metrics(window.lblOpis->font());
        // Checklist text scales from an 11-pixel base, and the rows below share the label's font.
        QCOMPARE(window.lblOpis->font().pixelSize(), TextPixels(11));
        QVERIFY(window.lblOpis->height() >= metrics.height());
        QVERIFY(window.Boxes[0]->y() > window.lblOpis->geometry().bottom());
        for (size_t n = 0; n < window.Boxes.size(); ++n) {
            QCOMPARE(window.Boxes[n]->font(), window.lblOpis->font());
            QVERIFY(window.Boxes[n]->height() >= metrics.height());
            // Consecutive rows sit a scaled 21 pixels apart, so the spacing grows with the text.
            if (n > 0)
                QCOMPARE(window.Boxes[n]->y() - window.Boxes[n - 1]->y(), TextPixels(21));
        }
        // Rows below the note's edge are cut off; a taller note shows them all.
        window.resize(window.width(), window.Boxes[5]->geometry().bottom() + 4);
        // The window was grown to 4 pixels past the sixth row's bottom, so that row must now lie
        // fully inside it.
        QVERIFY(window.rect().contains(window.Boxes[5]->geometry()));
    }

    void taskListFollowsTheSize_data() { AddSizeRows(); }
    void taskListFollowsTheSize()
    {
        QFETCH(TTextSize, size);
        TSizeGuard guard;
        TNoteFixture notes;
        notes.Load({{"5.dat", checkNote}});
        TTaskMgr mgr(notes.list);
        mgr.CreateControls();
        const QModelIndex row = mgr.lvList->model()->index(0, 0);
        // This height is taken before the change, while the size is still the default Normal.
        const int normalHeight = mgr.lvList->visualRect(row).height();

        TextSizes().Set(size);
        QCOMPARE(mgr.lvList->font().pixelSize(), TextPixels(11));
        // QTRY allows row heights to update a little later; at Normal, both comparisons must be
        // false, so the height stays unchanged.
        QTRY_COMPARE(mgr.lvList->visualRect(row).height() > normalHeight, size > TTextSize::Normal);
        QCOMPARE(mgr.lvList->visualRect(row).height() < normalHeight, size < TTextSize::Normal);
        // The longest type still shows whole.
        const int typeWidth = mgr.lvList->header()->sectionSize(TTaskList::TypeColumn);
        QVERIFY(typeWidth
                > QFontMetrics(mgr.lvList->font()).horizontalAdvance(QStringLiteral("Notatka z listą zadań")));
    }
};

QTEST_MAIN(TestTextSize)
#include "test_textsize.moc"
