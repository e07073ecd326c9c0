// The wait that keeps the program responsive.
#pragma once

#include <functional>

// Runs pending window events once, waiting for at most maxWaitMs for one to arrive. The Qt side
// installs a pump at start-up; without one the wait sleeps.
using TEventPump = std::function<void(int maxWaitMs)>;
void SetEventPump(TEventPump pump);

// Waits n seconds on the monotonic clock while the event pump keeps the program responsive.
// A call made while another wait is running (from an event it processes) returns false at once;
// otherwise true after the wait. Callers re-check their window afterwards.
bool DelaySeconds(int n);
bool DelayInProgress();
