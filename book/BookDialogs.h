// The book window's dialogs, made known to its hooks (book/BookHost.h) at start-up.
#pragma once

void RegisterBookDialogs();
