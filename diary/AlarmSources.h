// The open book and diary windows as the alarm window and the calendar view scan them: each
// window's data (core/AlarmScan.h TAlarmSource), in window order; a window that is closing is
// left out. Also the request that an alarm's owner shows it (message 1024).
#pragma once

#include <functional>
#include <vector>

#include "core/AlarmScan.h"

class IMdiChild;

// The data of a book or diary window; nothing (no owner) for any other window or a closing one.
TAlarmSource AlarmSourceOf(IMdiChild* child);
// Every open book and diary window, in window order (the main window's children). Tests may
// replace the list.
std::vector<TAlarmSource> OpenAlarmSources();
using TAlarmSourceList = std::function<std::vector<TAlarmSource>()>;
TAlarmSourceList SetAlarmSourceList(TAlarmSourceList list);
// The open window of that owner among OpenAlarmSources(); none when it is not open (or closing).
TAlarmSource AlarmSourceOf(const IAlarmOwner* owner);

// Message 1024: the owner window restores itself, shows the event and comes to the front. The
// alarm is a copy, valid while the owner handles it.
void SendGotoAlarm(const TAlarm& alarm);
// The book guard of Go to: true (string 318 shown) when the event's book is being updated.
bool RefuseGotoAlarm(const TAlarm& alarm);
// The file title of an alarm's owner window.
std::string OwnerFileTitle(const IAlarmOwner* owner);
