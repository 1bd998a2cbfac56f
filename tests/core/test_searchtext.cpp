/*
 * Tests the search used to filter tasks: TSearchQuery takes the typed words and Matches checks
 * them against the text SearchableText builds from a task's kind, description and stored text,
 * with case and diacritics ignored on either side. The data rows cover empty queries, folding in
 * both directions, parts of words and the rule that a word must lie within one field and one line.
 * The last test checks FoldedForSearch on single characters.
 */
#include "tasks/SearchTextU.h"

#include <QTest>

class TestSearchText : public QObject
{
    Q_OBJECT

private slots:
    // A task is found when every typed word occurs in its kind, description or stored text, whatever the
    // case and the Polish (or other) diacritics of either side.
    void matches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("found");

        const QString note = QStringLiteral("Notatka tekstowa");
        // An empty query, or one of blanks and tabs only, matches any task.
        QTest::newRow("nothing typed finds everything") << "" << note << ""
                                                        << "" << true;
        QTest::newRow("only blanks find everything") << " \t " << note << "x"
                                                     << "x" << true;
        // Folding works both ways: plain letters find accented ones, and accented capitals find
        // plain text.
        QTest::newRow("plain letters find the Polish ones") << "zolw" << note << QStringLiteral("Żółw") << "" << true;
        QTest::newRow("Polish letters find the plain ones") << QStringLiteral("ŻÓŁW") << note << "zolw"
                                                            << "" << true;
        // Each Polish letter is covered in lower and upper case.
        QTest::newRow("every Polish letter, either case")
            << "zazolc gesla jazn ZAZOLC GESLA JAZN" << note << QStringLiteral("Zażółć gęślą jaźń")
            << QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ") << true;
        QTest::newRow("other diacritics are dropped too")
            << "cafe uber" << note << QStringLiteral("Café Über") << "" << true;
        QTest::newRow("a part of a word") << "zakup" << note << "Zakupy na jutro"
                                          << "" << true;
        QTest::newRow("the kind") << "przypom" << QStringLiteral("Przypomnienie") << "Kupić chleb"
                                  << "" << true;
        // The stored text is searched beyond what the description shows.
        QTest::newRow("the stored text beyond the description")
            << "bilety" << QStringLiteral("Notatka z listą zadań") << "Przed wyjazdem"
            << QStringLiteral("Przed wyjazdem\r\n-1\r\nbilety") << true;
        // The double space between words is ignored, and "/usr/bin" is found inside
        // "/usr/bin/gimp".
        QTest::newRow("words in any order and any field")
            << QStringLiteral("/usr/bin  akcja") << QStringLiteral("Akcja systemowa") << "Uruchomienie programu"
            << "/usr/bin/gimp" << true;
        QTest::newRow("one word missing hides it")
            << "kupic mleko" << note << QStringLiteral("Kupić chleb") << "" << false;
        // Fields are not run together, so "tekstowa" from the kind and "zakupy" from the
        // description never form one word.
        QTest::newRow("a word never spans two fields") << "tekstowazakupy" << note << "zakupy"
                                                       << "" << false;
        // Nor does a line end inside the stored text join "a" and "b".
        QTest::newRow("a word never spans a line end") << "ab" << note << ""
                                                       << "a\r\nb" << false;
        // ł has no Unicode decomposition, yet it still folds to l.
        QTest::newRow("ł is found by l") << "l" << note << QStringLiteral("ł") << "" << true;
        // U+AC00 decomposes canonically into U+1100 and U+1161; folding must not drop the second
        // part as if it were a mark, or U+1100 would match.
        QTest::newRow("a Korean syllable is not cut to its first part")
            << QStringLiteral("\u1100") << note << QStringLiteral("\uAC00") << "" << false;
    }
    void matches()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QString, description);
        QFETCH(QString, stored);
        QFETCH(bool, found);
        QCOMPARE(TSearchQuery(typed).Matches(SearchableText(kind, description, stored)), found);
    }

    void foldingKeepsEveryOtherCharacter()
    {
        // Every Polish letter pair folds to its plain lower-case pair, and the blanks between
        // stay.
        QCOMPARE(FoldedForSearch(QStringLiteral("Ąą Ćć Ęę Łł Ńń Óó Śś Źź Żż")),
                 QStringLiteral("aa cc ee ll nn oo ss zz zz"));
        // Digits, punctuation, brackets and the euro sign pass through unchanged.
        QCOMPARE(FoldedForSearch(QStringLiteral("12:30 [x] €")), QStringLiteral("12:30 [x] €"));
        // A letter carrying two marks loses both.
        QCOMPARE(FoldedForSearch(QStringLiteral("ǘ")), QStringLiteral("u"));
    }
};

QTEST_GUILESS_MAIN(TestSearchText)
#include "test_searchtext.moc"
