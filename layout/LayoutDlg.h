// "Page Designer": the maximised child window of the main window in which the user designs page
// layouts. It opens one layout of the layout list at a time, shows its paper at screen size with
// rulers, the header, body and footer sections and the objects placed in them, and keeps the
// objects in the layout's own file (core/LayoutFile.h). At most one designer exists; while it
// exists DesignerOpen is set, the print lists are loaded (shared) and the main window's
// MainToolBar is hidden. Its tool buttons are on the main window's page 5
// (layout/DesignerToolbar.h).
//
// The window is built in two halves on one class: LayoutDlg.cpp holds the window, the file
// commands, the paper and its sections, rulers, grid, return address and preview;
// LayoutDlgEditing.cpp holds the palettes, placing, the selection and the commands on it, the
// Objects and pop-up menus and the window-state refresh.
//
// The designer keeps the address book window it was opened for (a guarded reference), never
// that window's data: objects are read with the window's current book, with none once the
// window has gone.
#pragma once

#include <QCursor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DesignerPaperSize.h"
#include "core/LayoutFields.h"
#include "core/LayoutFile.h"
#include "frame/MdiChild.h"
#include "layout/LayoutObjectView.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QKeyEvent;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QTabBar;
class QToolButton;
class TBook;
class TBookData;
class THRuler;
class TKVHHelp;
class TLayout;
class TLayoutDlg;
class TPaper;
class TSplitControl;
class TStretchHandle;
class TVRuler;

// The number of palette buttons.
inline constexpr int kPaletteButtons = 21;

// The printer's unprintable margins for a layout: by the printer's name (the default printer for
// "<Default Printer>" or a printer that is not installed), the paper and the orientation; all 0
// without a printer. Tests install their own source; answers the one it replaces.
using TPrinterMarginsSource =
    std::function<TPrinterMarginsMM(const std::string& printerName, const TPaper& paper, bool landscape)>;
TPrinterMarginsSource SetPrinterMarginsSource(TPrinterMarginsSource source);
TPrinterMarginsMM PrinterMarginsFor(const std::string& printerName, const TPaper& paper, bool landscape);

// Fills the print command that opens the designer for a book's data (its window is found).
void InstallPageDesignerCommand();

// Opens the designer (OpenLayoutWindow): loads the print lists and, when the paper list holds a
// paper, creates the window for the book window (none: without a book's data) and shows it;
// otherwise nothing opens. An open designer is brought to the front instead. Answers the window.
TLayoutDlg* OpenLayoutWindow(QWidget* bookWindow);
// The open designer, or none.
TLayoutDlg* OpenDesigner();

// The body section panel: white, painting the repeated-label marks of a listing under its
// objects; a press on a mark places a pending palette object there, any other press goes to the
// designer's placing.
class TPaperPanel : public QFrame {
  Q_OBJECT

 public:
  TPaperPanel(QWidget* parent, TLayoutDlg& designer);

  // The marks as they are painted now (panel coordinates); never part of the design.
  std::vector<QRect> RepeatMarks() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TLayoutDlg& designer_;
};

class TLayoutDlg : public QWidget, public IMdiChild, public ILayoutDesigner {
  Q_OBJECT

 public:
  // The window for the book window (none: without a book); FormCreate runs here.
  TLayoutDlg(QWidget* owner, QWidget* bookWindow);
  ~TLayoutDlg() override;

  // ---- IMdiChild
  TChildKind ChildKind() const override { return TChildKind::Designer; }
  QWidget* ChildWidget() override { return this; }
  bool CloseQuery() override { return FormCloseQuery(); }
  QList<QMenu*> ChildMenus() override { return MainMenu1; }
  bool CloseChild() override;
  void ChildActivated() override { FormActivate(); }

  // ---- ILayoutDesigner (the 1027, 1028 and 1026 calls of the objects)
  bool PlacePending(int section, const QPoint& globalPos) override;
  void ObjectPressed(TLayoutObjectView& object, int section, bool shift) override;
  void RefreshDesignerState() override;

  // ---- The window, its files, paper and sections
  void FormCreate();
  void FormShow();
  void FormActivate();
  // The greeting after the first activation (message 1034, a queued call): pending events in,
  // then the layout chooser when no layout is current.
  void GreetUser();
  bool FormCloseQuery();
  void FormClose();
  // Delete deletes the selection, the arrow keys move it a pixel; true when the key was used.
  bool FormKeyDown(QKeyEvent* event);
  void File1Click();
  void Tools1Click();

  void NewBtnClick();
  void OpenbtnClick();
  // Writes the current layout's objects; false when the write failed (shown, still modified).
  bool SaveBtnClick();
  void Saveas1Click();
  void Close2Click();
  void PropsMenuClick();
  void PaperSetup1Click();
  void Close1Click();
  void SetReturnAddress1Click();
  void ShowRulers1Click();
  // The sender's tag: 0 inches, 1 centimetres.
  void Inches1Click(QObject* sender);
  void FlipUnitsClick();
  void EnableHeaders1Click();
  void EnableFooters1Click();
  void SnaptoGrid1Click();
  void Preview1Click();
  // The section bars (HeaderSplit, FooterSplit) and the palette's splitter (Workspace); y and x
  // are in the bar's own coordinates.
  void HeaderSplitMouseDown(QObject* sender, QMouseEvent* event);
  void HeaderSplitMouseMove(QObject* sender, QMouseEvent* event);
  void HeaderSplitMouseUp(QObject* sender, QMouseEvent* event);
  void WorkspaceMouseDown(QMouseEvent* event);
  void WorkspaceMouseMove(QMouseEvent* event);
  void WorkspaceMouseUp(QMouseEvent* event);

  // True when the user may go on (nothing unsaved, saved, or No); false keeps everything.
  bool CheckSaveChanges();
  void SetModified(bool value);
  bool Modified() const;
  // Opens a layout of the list: its paper gone, message 403 (and the layout removed when the
  // paper list was read intact).
  void OpenLayout(TLayout* layout);
  // Shows the current layout (or the empty window): clears the design, sizes the paper, reads
  // nothing; OpenLayout reads the objects after it.
  void ShowLayout();
  // Frees every object of the three sections and detaches the handles.
  void ClearDesign();
  // The layout's printer, orientation and unprintable margins.
  void SetupPrinter();
  // Sizes the paper and its sections for the current layout (scrolling back to the top-left
  // first unless told not to).
  void SizePaper(bool scroll = true);
  void ApplyRulers();
  void ApplyGrid();
  // The data a preview would print, when there is any.
  bool HasPreviewSource() const;

  // ---- What both halves read
  TLayout* CurrentLayout() const { return currentLayout_; }
  void SetCurrentLayout(TLayout* layout) { currentLayout_ = layout; }
  const TPaper* CurrentPaper() const;
  // The book of the book window the designer was opened for; none without one or once it closed.
  TBookData* BookData() const;
  QWidget* BookWindow() const { return bookWindow_; }
  // The section panel of a section number (0 body, 1 header, 2 footer) and its handle.
  QWidget* SectionPanel(int section) const;
  TStretchHandle* SectionHandle(int section) const;
  // The object views of a section in stacking order (back first).
  std::vector<TLayoutObjectView*> SectionObjects(int section) const;
  const TDesignerPaperSize& PaperSize() const { return paperSize_; }
  const TPrinterMarginsMM& PrinterMargins() const { return marginsMM_; }
  bool Activated() const { return activated_; }
  bool Closing() const { return closing_; }
  // The layout's file failed to load and the user has not saved since.
  bool LoadFailed() const { return loadFailed_; }

  // ---- The editing half (LayoutDlgEditing.cpp)
  void FieldItemsChange();
  void Button_Clicked(QToolButton* sender);
  // A press on a section panel (the panel as sender, the point in its coordinates).
  void PaperPanelMouseDown(QWidget* sender, QMouseEvent* event);
  void Del2Click();
  void Tops1Click(QObject* sender);
  void JustifyLeft2Click(QObject* sender);
  void Font2Click();
  void Borders2Click();
  void Editor3Click();
  void BringtoFront1Click(QObject* sender);
  void Size1Click();
  void CancelDropClick();
  void Edit1Click();
  void PopupMenu1Popup();
  void DataScrollResize();
  // The status panels PaperTemplate, PaperType, SelectionStats, the rulers' markers and page
  // 5's button states.
  void RefreshWindowState();
  // The ruler markers and the selection text (a handle's bounds changed while objects are
  // attached: 1074).
  void HandleBoundsChanged();
  // The Objects menu (Objects1, in MainMenu1 before Window1) and PopupMenu1 of the handles.
  void CreateEditingMenus();
  // The 21 palette buttons in DataScroll (created once, at the first show).
  void CreatePaletteButtons();
  // Every button's item freed, buttons hidden, released; placing pending false.
  void ResetPalette();
  // The palette of FieldItems' tab (0 data, 1 objects) for the current layout.
  void FillPalette(int tab);
  // The buttons' captions fitted to DataScroll's width.
  void FitPaletteCaptions();
  TLayoutObjectView* CreateLayoutObject(int section, const TLayoutRecord& item, int x, int y);
  void AddFieldToBox(const std::string& name, int code, int kind, TLayoutObjectView& object);
  // The footer's handle when it holds objects, else the body's, else the header's, else none.
  TStretchHandle* SelectedHandle() const;

  // ---- Controls (objectName = member name)
  // The window's menus (File, Tools, Objects, Window), shown in the main window's menu bar while
  // the designer is active.
  QList<QMenu*> MainMenu1;
  QMenu* File1;
  QAction* New1;
  QAction* Open1;
  QAction* Close2;
  QAction* Save1;
  QAction* Saveas1;
  QAction* PropsMenu;
  QAction* PaperSetup1;
  QAction* Close1;
  QMenu* Tools1;
  QAction* SetReturnAddress1;
  QAction* ShowBorders1;
  QAction* ShowRulers1;
  QMenu* MeasurementUnits1;
  QAction* Inches1;
  QAction* Metric1;
  QAction* EnableHeaders1;
  QAction* EnableFooters1;
  QAction* SnaptoGrid1;
  QAction* Preview1;
  QMenu* Objects1 = nullptr;  // the editing half: inserted into MainMenu1 before Window1
  QMenu* Window1;
  QMenu* PopupMenu1 = nullptr;  // the editing half

  QWidget* ButtonPanel;
  QLabel* Panel2;
  QScrollArea* DataScroll;
  QWidget* DataScrollContents;
  QTabBar* FieldItems;
  QWidget* Workspace;
  QWidget* CanvasPanel;
  QScrollArea* PaperScrollBox;
  QWidget* PaperScrollContents;
  QPushButton* FlipUnits;
  THRuler* HRuler = nullptr;
  TVRuler* VRuler = nullptr;
  QLabel* CanvasLabel;
  TStretchHandle* HandlesH = nullptr;
  TStretchHandle* HandlesF = nullptr;
  TStretchHandle* Handles = nullptr;
  QWidget* PaperView;
  QWidget* HeaderView;
  QFrame* HeaderPanel;
  QWidget* HeaderSplit;
  QWidget* FooterView;
  QWidget* FooterSplit;
  QFrame* FooterPanel;
  TPaperPanel* PaperPanel;
  TKVHHelp* KVHHelp1;

  // ---- Private state of the Part's window, shared by both halves
  // A palette button is down.
  bool PlacingPending = false;
  // The palette: the buttons and each shown button's item.
  struct TPaletteSlot {
    QToolButton* Button = nullptr;
    std::optional<TLayoutRecord> Item;
  };
  std::array<TPaletteSlot, kPaletteButtons> Palette;
  // Header and footer heights in pixels.
  int HeaderHeight = 0;
  int FooterHeight = 0;
  bool ShowObjectBorders = true;
  // Text alignment for new objects: 0 left, 1 right, 2 centre.
  int TextAlignment = 0;
  // The printable area's margins in pixels.
  int MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
  // Shown over the sections while a placement is pending.
  QCursor LayoutCursor;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  // The layout's objects from its file (a damaged file shown and the design cleared).
  void ReadLayoutObjects();
  // The current layout becomes the list's layout of that name (none when gone).
  void RestoreCurrentByName(const std::string& name);
  // Places the paper, the rulers and the section views from paperSize_.
  void PlacePaper();
  void PlaceSectionViews();
  // Writes the objects of the three sections into the per-layout file of that id.
  bool WriteLayoutObjects(int layoutId);
  // Saves the layout list; a list written once may be written again at the close.
  void SaveList();
  // The rulers: their place and length, shown, units, flipped (answers the new units).
  void SetRulerGeometry(const TDesignerPaperSize& size);
  void ShowRulerWidgets(bool shown, int units);
  void SetRulerUnits(int units);
  int FlipRulerUnits();

  QPointer<QWidget> bookWindow_;
  std::unique_ptr<TSplitControl> splitTracker_;
  bool closing_ = false;
  bool closed_ = false;
  bool draggingSection_ = false;
  bool activated_ = false;
  bool shown_ = false;
  bool modified_ = false;
  bool loadFailed_ = false;
  bool listsLoaded_ = false;
  // A command of this window changed or wrote the layout list.
  bool listChanged_ = false;
  TLayout* currentLayout_ = nullptr;
  TDesignerPaperSize paperSize_;
  TPrinterMarginsMM marginsMM_;
};
