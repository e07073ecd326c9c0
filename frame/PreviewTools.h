// Tool-bar page 4 of the main window, the print preview's: print, the paging buttons, the zoom
// box and return. Each acts on the active child only when it is the preview (IPreviewWindow);
// the preview writes the page and zoom back through the functions below.
#pragma once

#include <QString>

#include "frame/ZoomBox.h"

class TMainForm;

// What the tool bar asks of the preview window.
class IPreviewWindow {
 public:
  virtual ~IPreviewWindow() = default;
  virtual void Print1Click() = 0;
  virtual void FirstPage1Click() = 0;
  virtual void PrevPage1Click() = 0;
  virtual void NextPage1Click() = 0;
  virtual void LastPage1Click() = 0;
  virtual void PageWidth1Click() = 0;
  virtual void Fit1Click() = 0;
  // The zoom box sets a percentage directly.
  virtual void SetZoomPercent(double percent) = 0;
};

// The active child as the preview; nullptr when it is of another kind or there is none.
IPreviewWindow* ActivePreviewWindow();
// Builds the page's controls (SpeedButton1, FirstPageBtn .. LastPageBtn, SpeedButton2,
// SpeedButton7, ComboBox1, Return1Btn, SpeedButton6) on the main window's page 4.
void CreatePreviewToolbar(TMainForm& form);
// The paging buttons' one handler, by the button's tag: 0 first, 1 previous, 2 next, 3 last
// page, 4 page width, 5 full page; any other tag does nothing.
void PreviewPagingClick(IPreviewWindow& preview, int tag);
// The paging buttons' enabled state and the zoom box's text (the factor rounded, with "%").
void SetPreviewPaging(TMainForm& form, bool notFirst, bool notLast);
void SetPreviewZoomText(TMainForm& form, double zoom);
