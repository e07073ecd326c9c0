// What the CSV row writers of entries, reminders and calls read of an export template: the field
// code in each column slot and the number of fields an entry's address text is split into. The
// export template class implements it; tests use a small fixed double.
#pragma once

// Slots of a template; the row writers write slots 0..19 (slot 20 is never written).
inline constexpr int kExportColumnSlots = 21;
inline constexpr int kExportWrittenSlots = 20;

class IExportColumns {
 public:
  virtual ~IExportColumns() = default;
  // The field code in column slot i, or -1 for an empty slot (and for i outside the slots).
  virtual int GetColumn(int slot) const = 0;
  // 1: an entry's address text is one field; 2..9: that many fields, one line each.
  virtual int GetAddressSplit() const = 0;
};
