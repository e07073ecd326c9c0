/*
 * Leaves the judgement to CheckDateRange and turns a failure into focus and message; Box 0 stands
 * for the first box, other values for the last.
 */
#include "layout/ReportDateRange.h"

#include "core/DateRangeCheck.h"
#include "core/UIServices.h"
#include "frame/DateBox.h"

namespace {
constexpr int kHeadingValidationFailed = 1004;
}  // namespace

bool ValidateDateRange(TDateBox& first, TDateBox& last) {
  const TDateRangeCheck check = CheckDateRange(first.Text(), last.Text());
  if (!check.Message) return true;
  (check.Box == 0 ? first : last).setFocus();
  ShowMessageDlg(kHeadingValidationFailed, check.Text(), mkError, bsOK);
  return false;
}
