#include "tasks/ListFileU.h"

#include "tasks/SerializerU.h"
#include "tasks/StoredTextU.h"

#include <QSet>
#include <QStringDecoder>

#include <utility>

namespace {
// Counts a problem; its text is made only while the list keeps texts, as a damaged list may have millions.
template<class Text> void AddProblem(TListFile& list, Text text)
{
    if (list.Problems.size() < NamedListProblems)
        list.Problems.append(text());
    ++list.ProblemCount;
}

QString DecodeList(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE)(bytes.mid(2));
    // Text of names and digits in UTF-16 has a zero byte beside every character: which side tells the order.
    if (bytes.size() >= 2 && bytes.contains('\0'))
        return QStringDecoder(bytes[0] == '\0' ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)(bytes);
    return DecodeStoredText(bytes);
}

// Calls visit with each line of text that is not empty; lines end in CR LF, LF or CR.
template<class Visit> void ForEachLine(QStringView text, Visit visit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i > start)
            visit(text.sliced(start, i - start));
        start = i + 1;
    }
}
}

TListFile ReadListFile(const QByteArray& bytes)
{
    TListFile list;
    bool first = true, counted = false;
    qlonglong count = 0;
    qsizetype nameLines = 0;
    QSet<int> seen;
    // Read without a string per line: the list may hold millions of lines of anything.
    ForEachLine(DecodeList(bytes), [&](QStringView line) {
        if (std::exchange(first, false)) {
            if (line.startsWith(QChar(0xFEFF)))
                line = line.sliced(1);
            count = line.trimmed().toLongLong(&counted);
            if (counted)
                return;
            if (!IsTaskFileName(line))
                AddProblem(list, [] { return QStringLiteral("list.dat: pierwszy wiersz nie jest liczbą zadań"); });
        }
        ++nameLines;
        const int number = TaskFileNumber(line);
        if (number == 0) {
            AddProblem(list, [&] {
                return QStringLiteral("\u201E%1\u201D: to nie jest nazwa pliku zadania")
                    .arg(ElidedLine(line.toString()));
            });
        } else if (seen.contains(number)) {
            AddProblem(list, [&] { return line.toString() + QStringLiteral(": plik jest już na liście"); });
        } else {
            seen.insert(number);
            list.Names.append(line.toString());
        }
    });
    if (counted && count != nameLines) {
        list.Problems.prepend(
            QStringLiteral("list.dat: liczba zadań (%1) nie zgadza się z liczbą nazw (%2)").arg(count).arg(nameLines));
        ++list.ProblemCount;
        if (list.Problems.size() > NamedListProblems)
            list.Problems.removeLast();
    }
    list.Readable = counted || !list.Names.isEmpty() || bytes.isEmpty();
    return list;
}
