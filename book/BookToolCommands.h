// The commands of the address book window that the main window's book page (its tool buttons and
// status indicators) calls on the active child when it is a book window. TBook implements them.
#pragma once

class TBookData;

class IBookToolCommands {
 public:
  virtual ~IBookToolCommands() = default;

  virtual TBookData* BookData() const = 0;
  virtual void PrintLinkedQuickReport(int link, bool shiftHeld) = 0;
  virtual void UndoBtnClick() = 0;
  virtual void B_IndexKeyClick() = 0;
  virtual void B_AddressesClick() = 0;
  virtual void AddMenuClick() = 0;
  virtual void UpdateMenuClick() = 0;
  virtual void OKMenuClick() = 0;
  virtual void CancelMenuClick() = 0;
  virtual void DeleteBtnClick() = 0;
  virtual void InsertWP1Click() = 0;
  virtual void SetFilterClick() = 0;
  virtual void RemoveFilterClick() = 0;
  virtual void DialNumber1Click() = 0;
  // The status indicators.
  virtual void FillEntryList() = 0;
  virtual void ShowEntryPage(int page) = 0;
  virtual void Save1Click() = 0;
};
