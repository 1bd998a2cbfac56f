#pragma once
// What each picture button is called for assistive technology (a screen reader reads the name, and the
// description where the name is not enough), by the name of its pictures: the words a picture shows are
// drawn, not text that can be read.

#include <QString>

struct TButtonName
{
    QString name;
    QString description;
};

// Empty texts for a picture the table does not know.
TButtonName ButtonName(const QString& picture);
