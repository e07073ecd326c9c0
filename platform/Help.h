// Help by context number. The help files of the program are sets of local HTML pages in the
// help directory beside the program: the help file "QUILLDEX.HLP" is the folder "quilldex", its
// contents page "index.html" and the page of context n "n.html". Pages open in the user's
// browser; when no browser can be started a message says so (string 4006, heading 1008).
//
// Every help command first sets the application's help file: the program's own ("QUILLDEX.HLP"),
// or "WINHELP.HLP" and "QUILLCAL.HLP" for using help and the printing overview, which stay set
// until the next command that sets the program's own.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <string>

// The program's own help file, "QUILLDEX.HLP".
std::string ProgramHelpFile();
void SetApplicationHelpFile(const std::string& helpFile);
const std::string& ApplicationHelpFile();

// Sets the program's own help file and opens it at the context; 0 opens the contents.
bool ShowHelpTopic(int context);
// Opens the application's current help file at the context; 0 opens the contents.
bool ShowHelpContext(int context);

// The page of a help file and context: the context's page, else the file's contents page; the
// empty text when the help file has neither.
QString HelpPagePath(const std::string& helpFile, int context);

// The directory holding the help files (default: "help" in the program directory).
void SetHelpDirectory(const QString& dir);
QString HelpDirectory();

// How pages are opened (default: the desktop's browser); answers the one it replaces.
using THelpOpener = std::function<bool(const QUrl&)>;
THelpOpener SetHelpOpener(THelpOpener opener);
