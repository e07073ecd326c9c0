/*
 * Keeps the numbered texts in one constant array and hands out a view of it, so callers reach the
 * entries without a copy. The numbers ascend with gaps, 332 being followed by 1000, so an entry's
 * position is not its number.
 */
#include "resources/StringTable.h"

namespace {

// Sorted by number.
constexpr TStringEntry kStrings[] = {
    {328, "Warning - Please Note"},
    {329, "Error Encountered"},
    {330, "Information - Please Note"},
    {331, "Confirmation Required"},
    {332, "Unknown Message Type"},
    {1000, "Request Denied"},
    {1001, "Access Error"},
    {1002, "Create Required File ?"},
    {1003, "File Name is Invalid"},
    {1004, "Validation Failed"},
    {1005, "Unknown Error"},
    {1006, "Deletion Requested"},
    {1007, "Caution - Data Loss Possible"},
    {1008, "Function not Set-up"},
    {1009, "Search Failed"},
    {1010, "Required Field Missing or Invalid"},
    {1011, "Document Management"},
    {1012, "Caution - Changing Default Setting"},
    {1013, "Telephone Dialling"},
    {1014, "Adjusting Options"},
};

}  // namespace

std::span<const TStringEntry> StringTableEntries() { return kStrings; }
