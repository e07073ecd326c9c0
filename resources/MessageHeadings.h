// The headings of the message dialog: numbers of the string table (resources/StringTable.cpp)
// named after their texts, for the first argument of ShowMessageDlg.
#pragma once

inline constexpr int kHeadingRequestDenied = 1000;       // "Request Denied"
inline constexpr int kHeadingAccessError = 1001;         // "Access Error"
inline constexpr int kHeadingCreateRequiredFile = 1002;  // "Create Required File ?"
inline constexpr int kHeadingInvalidFileName = 1003;     // "File Name is Invalid"
inline constexpr int kHeadingValidationFailed = 1004;    // "Validation Failed"
inline constexpr int kHeadingUnknownError = 1005;        // "Unknown Error"
inline constexpr int kHeadingDeletionRequested = 1006;   // "Deletion Requested"
inline constexpr int kHeadingDataLoss = 1007;            // "Caution - Data Loss Possible"
inline constexpr int kHeadingNotSetUp = 1008;            // "Function not Set-up"
inline constexpr int kHeadingSearchFailed = 1009;        // "Search Failed"
inline constexpr int kHeadingRequiredField = 1010;       // "Required Field Missing or Invalid"
inline constexpr int kHeadingDocumentManagement = 1011;  // "Document Management"
inline constexpr int kHeadingChangingDefault = 1012;     // "Caution - Changing Default Setting"
inline constexpr int kHeadingDialling = 1013;            // "Telephone Dialling"
inline constexpr int kHeadingAdjustingOptions = 1014;    // "Adjusting Options"
