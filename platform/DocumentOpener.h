// Documents (files linked to an entry) and the programs associated with them on the desktop.
//
// The desktop's default application of the file's MIME type is its associated program. Opening a
// document hands the path, as one argument, to the desktop's opener; the program never executes
// a document itself nor builds a shell command. A document that is itself a program or a
// desktop launcher opens only after the user agreed.
#pragma once

#include <QIcon>
#include <functional>
#include <string>

struct TAssociatedProgram {
  std::string DesktopFile;  // the desktop entry of the application
  std::string Name;         // its name
  std::string Program;      // the absolute path of its executable (empty when not found)
  std::string IconName;     // a theme icon name or an absolute picture path (may be empty)
};

// Error numbers of a failed open.
enum : int {
  kOpenFileNotFound = 2,
  kOpenNoAssociation = 31,
};

// What the document routines ask of the desktop; tests install a double.
class IDocumentShell {
 public:
  virtual ~IDocumentShell() = default;
  virtual bool FindAssociatedProgram(const std::string& fileName, TAssociatedProgram& program) = 0;
  // Opens the file with its associated program: 0, or an error number above.
  virtual int OpenWithAssociatedProgram(const std::string& fileName) = 0;
  virtual QIcon ProgramIcon(const TAssociatedProgram& program) = 0;
};

// The desktop (freedesktop.org MIME applications, QDesktopServices).
IDocumentShell& DesktopDocumentShell();
// The installed shell (the desktop's until a test installs another; nullptr restores it). The
// setter answers the shell it replaces (nullptr for the desktop's).
IDocumentShell* SetDocumentShell(IDocumentShell* shell);
IDocumentShell& DocumentShell();

// Where a document that is an address book of this program goes instead of the shell: the main
// window opens it as a book. Without a handler such a document opens through the shell. The
// setter answers the handler it replaces.
using TOpenBookHandler = std::function<void(const std::string& fileName)>;
TOpenBookHandler SetOpenBookHandler(TOpenBookHandler handler);

// The associated program's icon and executable path; false (the path empty) when the file has no
// associated program or that program has no icon.
bool GetDocumentIcon(const std::string& fileName, QIcon& icon, std::string& programPath);
bool HasAssociatedProgram(const std::string& fileName);
// As HasAssociatedProgram; without one it shows string 324 (heading 1001, error).
bool CheckAssociatedProgram(const std::string& fileName);
// Before a file is linked to an entry: an existing file must have an associated program; a
// missing one may be created (string 325), and is removed again when it has no associated
// program.
bool CheckDocumentFile(const std::string& fileName);
// True when the file is a program or a desktop launcher (something that opening may run).
bool IsRunnableDocument(const std::string& fileName);
// Opens the document with its associated program; a book of this program goes to the open-book
// handler. On failure it shows strings 321 and 322 or 323 (heading 1001, error) and answers
// false. The show command is the desktop's to choose.
bool OpenDocument(const std::string& fileName, int showCommand = 1);
