// "Print Preview": the pages of a preview run, read page by page from the preview file, shown at
// a zoom in a maximised child window of the main window, printed from the file, with paging and
// zoom from its menu and from the main window's tool-bar page 4. While it is open PreviewOpen is
// set; closing it remembers the zoom ("Scale" of section "Preview") and removes the file.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "core/PreviewFile.h"
#include "frame/MdiChild.h"
#include "frame/PreviewTools.h"

class QAction;
class QMenu;
class QScrollArea;
class TPreviewPage;

// Opens the preview window on a preview file, which it owns from now on (printing it allowed when
// printable). Answers the window, or nullptr when the file cannot be read (the file is removed).
class TPreviewDlg;
TPreviewDlg* ShowPreview(const std::string& title, const std::string& fileName, bool printable);

class TPreviewDlg : public QWidget, public IMdiChild, public IPreviewWindow {
  Q_OBJECT

 public:
  TPreviewDlg(QWidget* owner, const std::string& fileName);
  ~TPreviewDlg() override;

  // IMdiChild
  TChildKind ChildKind() const override { return TChildKind::Preview; }
  QWidget* ChildWidget() override { return this; }
  QList<QMenu*> ChildMenus() override { return MainMenu1; }
  bool CloseChild() override;

  // IPreviewWindow
  void Print1Click() override;
  void FirstPage1Click() override { ShowPage(0); }
  void PrevPage1Click() override { ShowPage(page_ - 1); }
  void NextPage1Click() override { ShowPage(page_ + 1); }
  void LastPage1Click() override { ShowPage(PageCount() - 1); }
  void PageWidth1Click() override { SetZoom(PageWidthZoom()); }
  void Fit1Click() override { SetZoom(FullPageZoom()); }
  void SetZoomPercent(double percent) override { SetZoom(percent); }

  void ZoomIn1Click();
  void ZoomOut1Click();
  void Close1Click();
  void Tools1Click();

  bool OpenFile() { return opened_ = file_.Open(fileName_); }
  int PageCount() const { return file_.PageCount(); }
  int CurrentPage() const { return page_ + 1; }
  int Copies() const { return file_.Copies(); }
  double Zoom() const { return zoom_; }
  double PageWidthZoom() const;
  double FullPageZoom() const;
  void SetZoom(double percent);
  void ShowPage(int index);
  // The zoom that closing stores: -2 page width, -1 full page, else the factor rounded.
  int ZoomToRemember() const;
  const std::string& FileName() const { return fileName_; }
  const TRecordedPage& Page() const { return current_; }
  const TPreviewFile& File() const { return file_; }

  bool Printable = true;
  std::string Title;

  QList<QMenu*> MainMenu1;  // the window's menus, shown in the main window's menu bar
  QMenu* File1;
  QAction* Print1;
  QAction* Close1;
  QMenu* Tools1;
  QAction* ZoomIn1;
  QAction* ZoomOut1;
  QAction* Fit1;
  QAction* PageWidth1;
  QAction* FirstPage1;
  QAction* PrevPage1;
  QAction* NextPage1;
  QAction* LastPage1;
  QScrollArea* ScrollBox1;

 private:
  void PreviewUnitPageChange();
  void PreviewUnitZoomChange();
  double PixelsPerMMAt100() const;

  std::string fileName_;
  TPreviewFile file_;
  TRecordedPage current_;
  int page_ = 0;
  double zoom_ = 100;
  bool closed_ = false;
  bool opened_ = false;
  TPreviewPage* pageView_;
};
