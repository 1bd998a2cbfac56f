#pragma once
// The task kinds the store knows: each type tag (the first line of a task file) with the factory that builds
// a task of that kind from its stored text.

#include "tasks/TaskU.h"

#include <QHash>

QHash<QString, TTaskFactory> TaskKinds();
