// Routines on files, directories and settings that the windows of every part of the program
// share, each concern in a header of its own: the program's directories, file names and file
// tests; copies of files; directory, window-placement and font settings in the INI file; the
// version text; the list of recently used files; the move of the configuration files to another
// directory; the guard for actions on an address book; the wait that keeps the program
// responsive.
#pragma once

#include "core/BookLock.h"
#include "core/ConfigFiles.h"
#include "core/EventWait.h"
#include "core/FileCopy.h"
#include "core/FileNames.h"
#include "core/RecentFiles.h"
#include "core/VersionInfo.h"
#include "core/WindowSettings.h"
