// What an address book window needs of the rest of the program, through two small seams:
//
// IBookHost: the main window's part - the status panels of the book's status page, the book's
// tool buttons, the screen font, the windows that block a close, the other open windows and the
// application's minimised state. The program uses the main window (TMainForm); tests install a
// recording host.
//
// TBookWindowHooks: the windows and dialogs of other parts that a book window calls on - the
// alarm and calendar lists (which hold references to this window's entries and reminders), the
// call-logging window, and the dialogs for index keys, address templates, book options and the
// search. An empty hook is skipped; a dialog hook that is empty leaves its command disabled.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <string>

class IAlarmOwner;
class QWidget;
class TBook;
class TDiaryData;

class IBookHost {
 public:
  virtual ~IBookHost() = default;

  // The status panels of the book's status page: "Status_info", "Status_Number",
  // "Status_Filter" (text and colour).
  virtual void SetStatusText(const char* panel, const QString& text, const QColor& colour) = 0;
  // The indicators "TrayNote", "TrayCal", "TrayDirty".
  virtual void ShowIndicator(const char* panel, bool visible) = 0;
  // A button of the book's tool-bar page ("Addbtn", "UpdateBtn", ...); nothing when the page
  // has no such button.
  virtual void EnableToolButton(const char* name, bool enabled) = 0;
  // The status-bar page that belongs to the shown tool-bar page.
  virtual void RestoreStatusPage() = 0;
  virtual QFont ScreenFont() const = 0;
  // Closes an open print preview or page designer and answers false; true when neither is open.
  virtual bool CloseBlockingWindows() = 0;
  // Whether a book or diary window other than `except` has this file (absolute, normalised) open.
  virtual bool IsFileOpenElsewhere(const std::string& fileName, const QWidget* except) const = 0;
  // The absolute, normalised form of a file name, as the windows compare them.
  virtual std::string NormalisedFileName(const std::string& fileName) const = 0;
  // The main window is minimised; restore the application; bring the main window to the front.
  virtual bool MainMinimised() const = 0;
  virtual void RestoreApplication() = 0;
  virtual void BringMainToFront() = 0;
};

// The installed host: the main window's while it exists (and one that does nothing otherwise),
// unless a test installed its own.
IBookHost& BookHost();
// Installs a host (nullptr restores the main window's). The caller keeps ownership. Answers the
// host it replaces (nullptr for the main window's).
IBookHost* SetBookHost(IBookHost* host);

struct TBookWindowHooks {
  // The alarm window: scan this window's alarms again; remove this window's items from its list
  // (before entries or reminders are replaced or freed); rescan every window.
  std::function<void(IAlarmOwner* window)> RescanWindowAlarms;
  std::function<void(IAlarmOwner* window)> RemoveWindowAlarms;
  std::function<void()> RescanAllAlarms;
  // The calendar window (called only while CalendarOpen): list this window's events (add) or
  // remove them.
  std::function<void(IAlarmOwner* window, bool add)> RefreshCalendarEvents;
  // The call-logging window shows and logs a call of this window.
  std::function<bool(IAlarmOwner* window)> IsLoggingCallOf;
  // The calendar window: created, or the open one restored and brought to the front.
  std::function<void()> ShowCalendar;

  // Dialogs of the book window; each answers true on OK.
  std::function<bool(TBook& book)> ShowIndexKeys;           // TIndexKeyDlg
  std::function<bool(TBook& book)> SelectAddressTemplates;  // TTemplatesDlg
  std::function<bool(TBook& book, int page)> ShowBookOptions;
  std::function<bool(TBook& book, int templateIndex)> EditAddressTemplate;  // TTemplates
  std::function<bool(TBook& book)> ShowSearch;                              // TFilterForm
  // The import and export wizards; the import answers true when it ran.
  std::function<bool(TBook& book)> ImportIntoBook;
  std::function<void(TBook& book)> ExportBook;
  // The same for a diary window (its widget, its diary and its file title).
  std::function<bool(QWidget* window, TDiaryData& diary, const std::string& fileTitle)> ImportIntoDiary;
  std::function<void(QWidget* window, TDiaryData& diary, const std::string& fileTitle)> ExportDiary;
};
TBookWindowHooks& BookWindowHooks();
