#pragma once
// Brings a data folder written by version 1 of the program to the current file layouts, once, before the
// store reads it. Reminders gain their repeat lines and start date; notes gain a size and have their colour
// name replaced by a colour text. Files already in the current layouts are left alone, so the pass is
// harmless on current data.
//
// The original of every file it rewrites is first copied unchanged into "Dane/wersja1/". Only when every
// file has been converted does it say so and leave the empty marker "spr.dat", which stops later passes;
// after any failure the user is told which files failed and the next start tries again.

#include <QString>

// The folder that keeps the originals of the converted files: DataDir() + "wersja1/".
QString UpgradeBackupDir();

// Runs the pass unless "spr.dat" marks the data folder as done. Every message goes to the user at once.
void UpgradeData();
