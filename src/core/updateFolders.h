#pragma once

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

// The private folders in the temporary folder that hold an update's
// scripts. The scripts run after the program has ended, so each update
// leaves its folder behind; a later start removes it.
class UpdateFolders
{
public:
    // The scripts of an update start the program as their last step and may
    // still run for a while: a folder is left alone until it is this old.
    static inline std::chrono::minutes keepFor { 60 };

    // A new folder for the running update's scripts; it is not removed
    // automatically.
    static std::unique_ptr<QTemporaryDir> create();
    // Removes the folders of earlier updates: only real folders named as
    // create names them, untouched for keepFor, and never the running
    // update's.
    static void removeLeftovers();

private:
    static bool isLeftover(const QString& path);
    static QString& runningFolder();
};
