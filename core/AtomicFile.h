// Whole-file reading and the program's one way of writing a file: the complete new contents go
// to a temporary file in the same directory, which is synced and then renamed over the old file;
// the directory is synced after the rename, so that the new name survives a crash too (a file
// system that cannot sync a directory still counts the save as done). A failed write leaves the
// old file as it was and removes the temporary file.
//
// The target of a name that is a symbolic link is written; the link stays. A file with more than
// one hard link is replaced by a new file under this one name only: the other names keep the
// old contents (HasOtherHardLinks lets a window say so before it saves).
//
// One rule gives every written file its permission bits and group: a file that replaces another
// keeps that file's; a file written from a document (a backup copy) takes the document's; any
// other new file gets 0666 less the umask. Where the user may not give the file the document's
// group, the file gets no group permissions, so that it is never open to another group.
//
// Temporary files are named "." + the file's name + "." + the writing process's number + a
// unique part + ".tmp", and stay locked while they are written: one left behind by a process
// that ended during a save is told from one being written, and removed by RemoveStaleTempFiles,
// which every completed write of a file and every load of a book or diary runs.
#pragma once

#include <string>
#include <string_view>

#include "core/FileHandle.h"

// Reads a whole file; false with a reason text when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string* reason = nullptr);

// One file being written. Begin creates the temporary file, Write appends to it, Commit puts it
// in place; a writer that goes without a successful Commit removes its temporary file.
class TAtomicWriter {
 public:
  // Where a failure happened: creating the temporary file, writing it, syncing it, renaming it.
  enum class TStage { None, Create, Write, Sync, Rename };

  TAtomicWriter() = default;
  ~TAtomicWriter() { Abandon(); }
  TAtomicWriter(const TAtomicWriter&) = delete;
  TAtomicWriter& operator=(const TAtomicWriter&) = delete;

  // Starts writing path (a link is followed to its target). modeFrom names the document whose
  // permission bits and group the file takes (empty: the rule above). noReplace: Commit fails
  // with EEXIST when the target exists at that moment; it is never replaced.
  bool Begin(const std::string& path, const std::string& modeFrom = std::string(), bool noReplace = false);
  bool Write(std::string_view bytes);
  // Syncs the temporary file, renames it over the target and syncs the directory.
  bool Commit();
  // Removes the temporary file of an unfinished write.
  void Abandon();

  // The file the writer replaces (links followed), and its temporary file while one exists.
  const std::string& TargetPath() const { return target_; }
  const std::string& TempPath() const { return temp_; }
  // The error number and the stage of the last failure.
  int Error() const { return error_; }
  TStage FailedStage() const { return stage_; }
  // The error text of the last failure.
  std::string Reason() const;

 private:
  bool Fail(TStage stage, int error);

  TFileHandle fd_;
  std::string target_;
  std::string temp_;
  bool noReplace_ = false;
  int error_ = 0;
  TStage stage_ = TStage::None;
};

// Writes the contents atomically; false with a reason text on failure (the old file intact).
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* reason = nullptr);

// As WriteFileAtomically; on failure the default beep sounds and the message "Access Error"
// (heading 1001) names the file and the reason. Answers the outcome.
bool SaveFileReported(const std::string& path, std::string_view contents);

// Shows a failed save or load of a file: beep, heading 1001, the file name and the reason.
void ReportFileError(const std::string& path, const std::string& reason);

// The file a save of this name writes: the name itself, or the target of the symbolic link(s)
// it names (a link made relative to the link's directory).
std::string ResolveSaveTarget(const std::string& path);

// True when a save can replace the file: the user may create the temporary file in the folder
// of its target (links followed). A missing folder counts as not writable.
bool CanReplaceFile(const std::string& path);

// True when the file (links followed) has more than one hard link.
bool HasOtherHardLinks(const std::string& path);

// Removes the temporary files of the file's saves that no process is writing any longer (the
// user's own files only). Answers how many were removed.
int RemoveStaleTempFiles(const std::string& path);
