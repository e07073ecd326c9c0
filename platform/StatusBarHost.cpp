/*
 * Holds the pointer to the registered status bar host without owning it.
 */
#include "platform/StatusBarHost.h"

#include <utility>

namespace {
IStatusBarHost* g_host = nullptr;
}

IStatusBarHost* SetStatusBarHost(IStatusBarHost* host) { return std::exchange(g_host, host); }

IStatusBarHost* StatusBarHost() { return g_host; }
