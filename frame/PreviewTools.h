// Tool-bar page 4 of the main window, the print preview's: print, the paging buttons, the zoom
// box and return. Each acts on the active child when it is the preview (IPreviewWindow); the
// preview writes the page and zoom back through the functions below.
#pragma once

#include <QString>

class QComboBox;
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

// Builds the page's buttons (SpeedButton1, FirstPageBtn .. LastPageBtn, SpeedButton2,
// SpeedButton7, ComboBox1, Return1Btn, SpeedButton6) on the main window's page 4.
void CreatePreviewToolbar(TMainForm& form);
// The zoom box's text: "P..." page width, "F..." full page, otherwise the digits as a
// percentage; no digits or below 1 beeps (nothing changes), above 1000 is 1000.
void ApplyZoomText(IPreviewWindow& preview, const QString& text);
// The paging buttons' enabled state and the zoom box's text (the factor rounded, with "%").
void SetPreviewPaging(TMainForm& form, bool notFirst, bool notLast);
void SetPreviewZoomText(TMainForm& form, double zoom);
