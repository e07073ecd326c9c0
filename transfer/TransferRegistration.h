// What the transfer folder adds to the program at start-up: the conversion wizard as LoadBook's
// converter, and the import and export wizards for the book and diary windows.
#pragma once

void RegisterTransferParts();
