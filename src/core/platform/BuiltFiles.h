// BuiltFiles: where the program finds a file its build made.
#pragma once

#include <QString>

namespace fareboard {

// Where this build put a file the program opens while it runs, and where installing puts it.
struct BuiltFileLocations {
    QString buildTree; // the build's top folder
    QString built;     // the file in the build tree
    QString installed; // the file once installed; a relative path is taken from the program's
                       // folder, which finds it under any prefix
};

// The file for a program in executableFolder: `besideName` next to the executable; else the
// build tree's when the program runs from that tree (make run, the tests); else the installed
// one. Empty when none of them exists. A program outside its build tree never takes the built
// file, whatever may be at that path on another machine.
QString locateBuiltFile(const QString& executableFolder, const BuiltFileLocations& where,
                        const QString& besideName);

} // namespace fareboard
