#include "transfer/TransferRegistration.h"

#include "core/BookData.h"
#include "transfer/ConvertFrm.h"

void RegisterTransferParts() {
  static TWizardBookConverter converter;
  SetBookConverter(&converter);
}
