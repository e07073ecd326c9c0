// The old-book reader library (legacyrd.so) as the conversion reads it: loaded by absolute path
// from the library directory for one conversion, its eleven exports bound by name, and freed
// when the reader goes (on every path).
#pragma once

#include <memory>

#include "core/BookConversion.h"

// None when the library cannot be loaded or lacks one of its exports.
std::unique_ptr<ILegacyReader> OpenLegacyLibrary();
