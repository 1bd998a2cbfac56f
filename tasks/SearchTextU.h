#pragma once
// What the search fields of the task manager and the bin find: a task is shown when every typed word occurs
// in its kind, its description or its whole stored text, with case and diacritics ignored ("zolw" finds
// "Żółw"). The texts are folded once, when a task is read or changed; each keystroke folds only the query.

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

// Lower case, with each letter's diacritics dropped (ą → a, ł → l, é → e); other characters as they are.
QString FoldedForSearch(QStringView text);

// The folded text that a search looks through for one task: its kind, its description and its stored text.
QString SearchableText(const QString& kind, const QString& description, const QString& storedText);

class TSearchQuery
{
public:
    TSearchQuery() = default;
    // The words of what was typed, separated by white space.
    explicit TSearchQuery(const QString& typed);

    // Nothing typed but white space: every task is shown.
    bool IsEmpty() const { return words_.isEmpty(); }
    // Whether every word occurs in the folded text (from SearchableText).
    bool Matches(QStringView searchable) const;

private:
    QStringList words_;
};

// The item data role under which a list gives a row's SearchableText.
constexpr int SearchTextRole = Qt::UserRole + 1;
