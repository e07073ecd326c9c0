/*
 * Finds the data of the open book and diary windows and passes an alarm back to the window that
 * owns it. Window kinds are told apart by dynamic_cast; other kinds yield an empty result or are
 * ignored. The lookup by owner goes through OpenAlarmSources, so a list set with
 * SetAlarmSourceList governs it too.
 */
#include "diary/AlarmSources.h"

#include "book/Book.h"
#include "core/BookLock.h"
#include "diary/DiaryDlg.h"
#include "frame/MainForm.h"

namespace {

TAlarmSourceList& SourceList() {
  static TAlarmSourceList list;
  return list;
}

}  // namespace

TAlarmSource AlarmSourceOf(IMdiChild* child) {
  if (auto* book = dynamic_cast<TBook*>(child)) {
    if (!book->Closing() && book->BookData()) return {book, book->BookData(), nullptr};
  }
  if (auto* diary = dynamic_cast<TDiaryDlg*>(child)) {
    if (!diary->Closing() && diary->DiaryData()) return {diary, nullptr, diary->DiaryData()};
  }
  return {};
}

std::vector<TAlarmSource> OpenAlarmSources() {
  if (SourceList()) return SourceList()();
  std::vector<TAlarmSource> sources;
  if (!MainForm) return sources;
  for (IMdiChild* child : MainForm->MdiChildren()) {
    const TAlarmSource s = AlarmSourceOf(child);
    if (s.owner) sources.push_back(s);
  }
  return sources;
}

TAlarmSource AlarmSourceOf(const IAlarmOwner* owner) {
  for (const TAlarmSource& s : OpenAlarmSources())
    if (s.owner == owner) return s;
  return {};
}

TAlarmSourceList SetAlarmSourceList(TAlarmSourceList list) {
  // Moved out before the new list goes in, and returned so that the caller can put it back; an
  // empty function brings back the walk over the main window's children.
  TAlarmSourceList previous = std::move(SourceList());
  SourceList() = std::move(list);
  return previous;
}

void SendGotoAlarm(const TAlarm& alarm) {
  if (auto* book = dynamic_cast<TBook*>(alarm.Owner())) book->GotoAlarmMessage(alarm);
  if (auto* diary = dynamic_cast<TDiaryDlg*>(alarm.Owner())) diary->GotoAlarmMessage(alarm);
}

bool RefuseGotoAlarm(const TAlarm& alarm) {
  // The guard concerns book entries, so an event without an entry is not refused.
  if (!alarm.Entry()) return false;
  return CheckBookLocked(alarm.Entry(), alarm.Reminder(), dynamic_cast<const IBookLockState*>(alarm.Owner()), false);
}

std::string OwnerFileTitle(const IAlarmOwner* owner) {
  if (const auto* child = dynamic_cast<const IMdiChild*>(owner)) return child->ChildFileTitle();
  return {};
}
