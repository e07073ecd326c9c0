#include "platform/StatusBarHost.h"

namespace {
IStatusBarHost* g_host = nullptr;
}

void SetStatusBarHost(IStatusBarHost* host) { g_host = host; }

IStatusBarHost* StatusBarHost() { return g_host; }
