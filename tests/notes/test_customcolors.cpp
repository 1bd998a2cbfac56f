/*
 * Checks the custom colour slots kept in kolory.dat: reading them, the first colour, and what Save
 * writes. Each test gets a data folder of its own from the fixture. TCustomColors loads with
 * LoadIfPresent, shows its slots as a fixed array, takes a whole array through SetSlots and writes
 * its lines with Save. FirstColor reads only the object's Lines.
 */
#include "../core/StoreFixtureU.h"
#include "notes/CustomColorsU.h"

#include <QTest>

class TestCustomColors : public QObject
{
    Q_OBJECT

private slots:
    void withoutAFileTheFourDesignColoursHold()
    {
        TStoreFixture data;
        TCustomColors colors;
        // With no file present the four default entries are used, and slot 4 onward is empty.
        colors.LoadIfPresent();
        const TCustomColors::TSlots values = colors.Slots();
        QCOMPARE(values[0], TColorValue(0x0082FFFF));
        QCOMPARE(values[3], TColorValue(0x00847A79));
        QCOMPARE(values[4], TCustomColors::EmptySlot);
        // FirstColor yields the first default although nothing was read, so the defaults are held
        // in Lines as well.
        QCOMPARE(colors.FirstColor(), std::optional<TColorValue>(0x0082FFFF));
        colors.Save();
        QCOMPARE(TStoreFixture::Read("kolory.dat"),
                 QByteArray("ColorA=0082FFFF\r\nColorB=00A2A258\r\nColorC=004FAE6B\r\nColorD=00847A79\r\n"));
    }

    void setSlotsChangesEntriesInPlaceAndAppendsTheMissing()
    {
        TStoreFixture data;
        // The file starts with a comment line, spells ColorC in lower case and gives ColorA a
        // value that is not hex.
        TStoreFixture::Write("kolory.dat", "# mine\r\ncolorc=123\r\nColorA=zz\r\n");
        TCustomColors colors;
        colors.LoadIfPresent();
        const TCustomColors::TSlots read = colors.Slots();
        QCOMPARE(read[0], TCustomColors::EmptySlot); // not hexadecimal
        QCOMPARE(read[2], TColorValue(0x123)); // names in any case
        TCustomColors::TSlots values;
        values.fill(TCustomColors::EmptySlot);
        values[0] = 0x0082FFFF;
        values[2] = 0x5;
        colors.SetSlots(values);
        colors.Save();
        const QList<QByteArray> lines = TStoreFixture::Read("kolory.dat").split('\n');
        // The three existing lines, 14 appended entries for the 16 slots less ColorA and ColorC,
        // and the empty piece after the final line break.
        QCOMPARE(lines.size(), 3 + 14 + 1);
        QCOMPARE(lines[0], QByteArray("# mine\r"));
        // Entries already in the file are rewritten where they stand, with the canonical name and
        // the value padded to six hex digits.
        QCOMPARE(lines[1], QByteArray("ColorC=000005\r"));
        QCOMPARE(lines[2], QByteArray("ColorA=82FFFF\r"));
        // Missing slots are appended from ColorB on, and an empty slot is written as FFFFFFFF.
        QCOMPARE(lines[3], QByteArray("ColorB=FFFFFFFF\r"));
        QCOMPARE(lines[16], QByteArray("ColorP=FFFFFFFF\r"));
        QCOMPARE(lines[17], QByteArray());
    }

    void firstColorReadsTheFirstLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<TColorValue>>("color");
        QTest::newRow("design entry") << QStringList {"ColorA=0082FFFF"} << std::optional<TColorValue>(0x0082FFFF);
        // A second equals sign leaves the value unreadable, so no colour comes back.
        QTest::newRow("value holding an equals sign") << QStringList {"X=A2A258=1"} << std::optional<TColorValue>();
        // The value an empty slot is written with still comes back as a colour.
        QTest::newRow("empty slot") << QStringList {"ColorA=FFFFFFFF"} << std::optional<TColorValue>(0xFFFFFFFF);
        QTest::newRow("no equals sign") << QStringList {"ColorA"} << std::optional<TColorValue>();
        QTest::newRow("not hexadecimal") << QStringList {"ColorA=blue"} << std::optional<TColorValue>();
        QTest::newRow("empty list") << QStringList {} << std::optional<TColorValue>();
    }
    void firstColorReadsTheFirstLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::optional<TColorValue>, color);
        TCustomColors colors;
        // Lines is set directly, so only FirstColor's reading of the first line is under test.
        colors.Lines = lines;
        QCOMPARE(colors.FirstColor(), color);
    }
};

QTEST_GUILESS_MAIN(TestCustomColors)
#include "test_customcolors.moc"
