#pragma once
// The task kinds the store knows: each type tag (the first line of a task file) with the factory that builds
// a task of that kind from its stored text.

#include "tasks/BinU.h"
#include "tasks/TaskU.h"

#include <QHash>

QHash<QString, TTaskFactory> TaskKinds();

// Each type tag with the describer that the bin's list uses: it reads a stored task without making windows.
QHash<QString, TTaskDescriber> TaskDescribers();
