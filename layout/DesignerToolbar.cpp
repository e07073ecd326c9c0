/*
 * Builds the tool-bar page of the page designer and routes its clicks. One table pairs a button's
 * name with its look and its action; CreateDesignerToolbar makes the buttons from it, and
 * DesignerToolButtonClick later finds the action again by the sender's object name. Clicks go to
 * whichever designer is the active child at that moment, so the buttons hold no pointer to a
 * designer that may since have closed.
 */
#include "layout/DesignerToolbar.h"

#include <QStyle>
#include <QToolButton>
#include <array>

#include "frame/MainForm.h"
#include "frame/ToolPage.h"
#include "layout/LayoutDlg.h"

namespace {

using TDesignerAction = void (*)(TLayoutDlg& designer, QObject* sender);

// One row of the table. When text is set it is drawn as the picture and icon is not looked at, so
// a row needs one of the two.
struct TDesignerButton {
  const char* name;
  const char* hint;
  QStyle::StandardPixmap icon;
  const char* text;  // a short text as picture where no standard picture fits
  bool checkable;    // shows a down state that the designer sets
  TDesignerAction action;
};

// Fills the icon column of rows that have a text; CreateDesignerToolbar does not ask the style for
// it.
constexpr QStyle::StandardPixmap kNoIcon = QStyle::SP_CustomBase;

// In the page's order, left to right; Return2Btn and SpeedButton9 follow them.
const std::array<TDesignerButton, 17> kDesignerButtons = {{
    {"LayoutNewBtn", "Create a New Layout", QStyle::SP_FileIcon, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.NewBtnClick(); }},
    {"LayoutOpenBtn", "Open a Layout", QStyle::SP_DialogOpenButton, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.OpenbtnClick(); }},
    {"SaveBtn", "Save Changes", QStyle::SP_DialogSaveButton, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.SaveBtnClick(); }},
    {"LayoutCloseBtn", "Closes Current Layout", QStyle::SP_DialogDiscardButton, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.Close2Click(); }},
    {"PreviewBtn", "Previews Layout Design", QStyle::SP_FileDialogContentsView, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.Preview1Click(); }},
    {"CancelDrop", "Cancels Object Placements", QStyle::SP_DialogCancelButton, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.CancelDropClick(); }},
    {"LeftEdges2", "Align Left Edges", kNoIcon, "|<", false, [](TLayoutDlg& d, QObject* s) { d.Tops1Click(s); }},
    {"RightEdges2", "Align Right Edges", kNoIcon, ">|", false, [](TLayoutDlg& d, QObject* s) { d.Tops1Click(s); }},
    {"Tops2", "Align Tops", kNoIcon, "T", false, [](TLayoutDlg& d, QObject* s) { d.Tops1Click(s); }},
    {"Bottoms2", "Align Bottoms", kNoIcon, "B", false, [](TLayoutDlg& d, QObject* s) { d.Tops1Click(s); }},
    {"JustifyLeft2", "Align Text to the Left", kNoIcon, "L", true,
     [](TLayoutDlg& d, QObject* s) { d.JustifyLeft2Click(s); }},
    {"JustifyCenter2", "Align Text Centrally", kNoIcon, "C", true,
     [](TLayoutDlg& d, QObject* s) { d.JustifyLeft2Click(s); }},
    {"JustifyRight2", "Align Text to the Right", kNoIcon, "R", true,
     [](TLayoutDlg& d, QObject* s) { d.JustifyLeft2Click(s); }},
    {"Font2", "Change Field Font", kNoIcon, "F", false, [](TLayoutDlg& d, QObject*) { d.Font2Click(); }},
    {"Editor2", "Object Property Editor", QStyle::SP_FileDialogDetailedView, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.Editor3Click(); }},
    {"Del2", "Delete Selected Objects", QStyle::SP_TrashIcon, nullptr, false,
     [](TLayoutDlg& d, QObject*) { d.Del2Click(); }},
    {"Borders2", "Toggle Showing of Borders", kNoIcon, "[]", true, [](TLayoutDlg& d, QObject*) { d.Borders2Click(); }},
}};

// Null without a main window, without an active child or when that child is of another kind, which
// lets the caller drop the click.
TLayoutDlg* ActiveDesigner() {
  if (!MainForm) return nullptr;
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child || child->ChildKind() != TChildKind::Designer) return nullptr;
  return dynamic_cast<TLayoutDlg*>(child);
}

}  // namespace

void DesignerToolButtonClick(QObject* sender) {
  if (!sender) return;
  const QString name = sender->objectName();
  // Tested before the designer is looked up, because this button must also work when another kind
  // of child is active.
  if (name == QLatin1String("Return2Btn")) {
    CloseActiveChild();
    return;
  }
  TLayoutDlg* designer = ActiveDesigner();
  if (!designer) return;
  for (const TDesignerButton& b : kDesignerButtons)
    if (name == QLatin1String(b.name)) {
      // The sender goes along because several buttons share a handler: the four edge buttons call
      // Tops1Click and the three text buttons JustifyLeft2Click, which need it to tell them apart.
      b.action(*designer, sender);
      return;
    }
}

QToolButton* DesignerToolButton(const char* name) {
  if (!MainForm || !MainForm->ToolbarPage[5]) return nullptr;
  return MainForm->ToolbarPage[5]->findChild<QToolButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void CreateDesignerToolbar(TMainForm& form) {
  const QStyle* style = form.style();
  TToolPage page(form.ToolbarPage[5]);
  // Adds a button without a handler and connects it here, so that the handler can receive the
  // button itself. The button is also the connection's context, so the connection ends with it.
  auto add = [&page](const char* name, const QIcon& icon, const char* hint) {
    QToolButton* button = page.Add(name, icon, hint, nullptr);
    QObject::connect(button, &QToolButton::clicked, button, [button] { DesignerToolButtonClick(button); });
    return button;
  };
  // The gap numbers in this loop are row positions: 4 is PreviewBtn, 5 CancelDrop, 9 Bottoms2, 12
  // JustifyRight2 and 16 Borders2. A row added or moved in the table shifts them.
  for (std::size_t i = 0; i < kDesignerButtons.size(); ++i) {
    const TDesignerButton& b = kDesignerButtons[i];
    const QIcon icon = b.text ? TextIcon(QLatin1String(b.text)) : style->standardIcon(b.icon);
    add(b.name, icon, b.hint)->setCheckable(b.checkable);
    // Groups: the layout's file, placing, aligning objects, aligning text, the selection.
    if (i == 4 || i == 5 || i == 9 || i == 12 || i == 16) page.Gap();
  }
  add("Return2Btn", style->standardIcon(QStyle::SP_DialogCloseButton), "Return to Velmo Address");
  // Help goes straight to the main window and not through the name lookup, so it needs no active
  // designer.
  page.Add("SpeedButton9", style->standardIcon(QStyle::SP_TitleBarContextHelpButton), "Context Help",
           [&form] { form.HelpBtnClick(); });
}
