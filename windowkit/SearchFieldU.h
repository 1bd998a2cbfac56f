#pragma once
// The search field of a list window and the filter it drives. The field shows "Szukaj…" while empty; Ctrl+F
// anywhere in its window puts the focus in it and Escape empties it. The filter keeps the rows whose
// SearchTextRole holds every typed word (tasks/SearchTextU), and sorts like any QSortFilterProxyModel.

#include "tasks/SearchTextU.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>

class TSearchFilter final : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSearchFilter)

public:
    explicit TSearchFilter(QObject* parent = nullptr);
    void SetQuery(const QString& typed);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TSearchQuery query_;
};

class TSearchField final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSearchField)

public:
    // A field at place in parent whose every change of text goes to filter.
    TSearchField(QWidget* parent, const QRect& place, TSearchFilter* filter);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
