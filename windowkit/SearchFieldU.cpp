/*
 * Filters a model's rows by the search text typed into a line edit. Each change of the field's
 * text replaces the filter's query and refilters every row. Ctrl+F, bound to the field's top-level
 * window, moves the focus into the field, and Escape empties it.
 */
#include "windowkit/SearchFieldU.h"

#include "windowkit/ThemeU.h"

#include <QKeyEvent>
#include <QShortcut>

TSearchFilter::TSearchFilter(QObject* parent) : QSortFilterProxyModel(parent) { }

void TSearchFilter::SetQuery(const QString& typed)
{
    query_ = TSearchQuery(typed);
    // Mapped anew in one go: a filter changed row by row tells the view of every run of hidden rows apart,
    // which costs a list of thousands of tasks far more than the search itself.
    invalidate();
}

bool TSearchFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // An empty query keeps every row.
    if (query_.IsEmpty())
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    // Only column 0 is asked for the searched text, so one row is matched once and not once per
    // column.
    return query_.Matches(sourceModel()->data(row, SearchTextRole).toString());
}

TSearchField::TSearchField(QWidget* parent, const QRect& place, TSearchFilter* filter) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("edtSearch"));
    setGeometry(place);
    setFont(ArialFont(11));
    setPlaceholderText(QStringLiteral("Szukaj\u2026"));
    setAccessibleName(QStringLiteral("Szukaj"));
    setClearButtonEnabled(true);
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; padding: 0 4px; }"
                                 "QLineEdit:focus { border-color: %4; }")
                      .arg(Theme::Field.name(), Theme::Text.name(), Theme::FieldRim.name(), Theme::Accent.name()));
    // The placeholder text's colour is set through the palette and not in the style sheet.
    QPalette colours = palette();
    colours.setColor(QPalette::PlaceholderText, Theme::TextMuted);
    setPalette(colours);
    connect(this, &QLineEdit::textChanged, filter, &TSearchFilter::SetQuery);
    // The shortcut belongs to the window the field is in when it is made, and it works anywhere in
    // that window.
    auto* find = new QShortcut(QKeySequence::Find, window());
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        setFocus(Qt::ShortcutFocusReason);
        selectAll();
    });
}

void TSearchField::keyPressEvent(QKeyEvent* event)
{
    // Escape in an empty field reaches QLineEdit, which passes it on, so the field only eats it
    // when it has text to clear.
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
