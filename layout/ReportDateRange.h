// The date range of a print as the print wizard and the quick-report editor check it: the two
// date boxes read in the short date format, the faulty box focused and its message shown
// (heading "Validation Failed").
#pragma once

class TDateBox;

// True when both boxes hold days from 1900 to 2100, the first not after the last.
bool ValidateDateRange(TDateBox& first, TDateBox& last);
