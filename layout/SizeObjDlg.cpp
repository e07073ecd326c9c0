/*
 * Asks for new widths and heights for the selected objects and applies them to their views.
 * SizeObjectsDialog gathers views and rectangles from the handle, AskObjectSizes shows the dialog
 * and has the new rectangles computed, and the results go back to the views by index. The two
 * lists therefore have to stay parallel from start to end. The handle is detached while the views
 * change and attached again afterwards, so that it takes up their new bounds.
 */
#include "layout/SizeObjDlg.h"

#include <QGridLayout>
#include <QPointer>

#include "frame/KVHHelp.h"
#include "layout/DesignerDialogs.h"
#include "layout/LayoutObjectView.h"
#include "layout/StretchHandle.h"

namespace {

// The controls for one direction. It only carries pointers from MakeSizeGroup to the constructor;
// the widgets belong to the group box.
struct TSizeGroup {
  QRadioButton *NoChange, *Shrink, *Grow, *Fixed;
  QSpinBox* Value;
};

QRadioButton* MakeChoice(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QRadioButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// Builds the same group for width and height. The prefix gives the object names: "Width" and
// "Value" make "WidthValue", the name the constructor uses for its help text. The four buttons
// share a parent, so Qt keeps them exclusive and checking one clears the others.
TSizeGroup MakeSizeGroup(QGroupBox* group, const char* prefix, const QString (&texts)[4]) {
  const std::string p(prefix);
  auto* grid = new QGridLayout(group);
  TSizeGroup g{MakeChoice(group, (p + "NoChange").c_str(), texts[0]),
               MakeChoice(group, (p + "Shrink").c_str(), texts[1]), MakeChoice(group, (p + "Grow").c_str(), texts[2]),
               MakeChoice(group, (p + "Fixed").c_str(), texts[3]), new QSpinBox(group)};
  g.Value->setObjectName(QString::fromStdString(p + "Value"));
  g.Value->setRange(kSizeValueMin, kSizeValueMax);
  grid->addWidget(g.NoChange, 0, 0, 1, 2);
  grid->addWidget(g.Shrink, 1, 0, 1, 2);
  grid->addWidget(g.Grow, 2, 0, 1, 2);
  grid->addWidget(g.Fixed, 3, 0);
  grid->addWidget(g.Value, 3, 1);
  g.NoChange->setChecked(true);
  // Changing the number selects the fixed-size choice by itself. The button pointer is copied
  // because g is a local that is gone when the signal arrives.
  QRadioButton* fixed = g.Fixed;
  QObject::connect(g.Value, &QSpinBox::valueChanged, fixed, [fixed] { fixed->setChecked(true); });
  return g;
}

// No change is what remains when none of the three is checked, so that button need not be passed.
TSizeChoice ChoiceOf(const QRadioButton* shrink, const QRadioButton* grow, const QRadioButton* fixed) {
  if (shrink->isChecked()) return TSizeChoice::Smallest;
  if (grow->isChecked()) return TSizeChoice::Largest;
  if (fixed->isChecked()) return TSizeChoice::Value;
  return TSizeChoice::NoChange;
}

}  // namespace

TSizeObjDlg::TSizeObjDlg(QWidget* owner) : TPropertyDlg(owner, "SizeObjDlg", QStringLiteral("Size Objects")) {
  // The shortcut letters differ across both groups, N, S, G, W here and C, K, L, H for the height,
  // so each Alt key reaches one control.
  const QString widthTexts[4] = {QStringLiteral("&No Change"), QStringLiteral("&Shrink to Smallest"),
                                 QStringLiteral("&Grow to Largest"), QStringLiteral("&Width:")};
  const QString heightTexts[4] = {QStringLiteral("No &Change"), QStringLiteral("Shrin&k to Smallest"),
                                  QStringLiteral("Grow to &Largest"), QStringLiteral("&Height:")};
  const TSizeGroup w = MakeSizeGroup(AddGroup(QStringLiteral("Width"), "GroupBox1"), "Width", widthTexts);
  const TSizeGroup h = MakeSizeGroup(AddGroup(QStringLiteral("Height"), "GroupBox2"), "Height", heightTexts);
  WidthNoChange = w.NoChange, WidthShrink = w.Shrink, WidthGrow = w.Grow, WidthFixed = w.Fixed;
  WidthValue = w.Value;
  HeightNoChange = h.NoChange, HeightShrink = h.Shrink, HeightGrow = h.Grow, HeightFixed = h.Fixed;
  HeightValue = h.Value;
  TKVHHelpText& help = KVHHelp1->HelpText();
  help.AddHelp("WidthValue", "The width, in pixels, every selected object takes.");
  help.AddHelp("HeightValue", "The height, in pixels, every selected object takes.");
}

void TSizeObjDlg::FormShow(const TSizeObjectsStart& start) {
  for (QRadioButton* b : {WidthShrink, WidthGrow, HeightShrink, HeightGrow}) b->setEnabled(start.ShrinkGrowEnabled);
  {
    // Without the blockers, filling in the start values would emit valueChanged and select the
    // fixed-size choices.
    const QSignalBlocker blockWidth(WidthValue), blockHeight(HeightValue);
    WidthValue->setValue(start.WidthValue);
    HeightValue->setValue(start.HeightValue);
  }
  WidthNoChange->setChecked(true);
  HeightNoChange->setChecked(true);
}

TSizeObjectsChoices TSizeObjDlg::Choices() const {
  // The numbers are handed over whatever is checked; the choice beside each tells whether it was
  // picked.
  return {ChoiceOf(WidthShrink, WidthGrow, WidthFixed), WidthValue->value(),
          ChoiceOf(HeightShrink, HeightGrow, HeightFixed), HeightValue->value()};
}

std::optional<std::vector<TPixelRect>> AskObjectSizes(const std::vector<TPixelRect>& objects) {
  const std::optional<TSizeObjectsStart> start = SizeObjectsStart(objects);
  // Without a start value there is nothing to size, and the dialog is not shown.
  if (!start) return std::nullopt;
  TSizeObjDlg dlg(PropertyDlgOwner());
  dlg.FormShow(*start);
  if (!RunPropertyDlg(dlg)) return std::nullopt;
  return SizeObjects(objects, *start, dlg.Choices());
}

bool SizeObjectsDialog(TStretchHandle& handle) {
  // The dialog runs an event loop in which a view may be destroyed. A QPointer then turns null,
  // while the entry keeps its place.
  std::vector<QPointer<TLayoutObjectView>> views;
  std::vector<TPixelRect> rects;
  for (int i = 0; i < handle.Count(); ++i) {
    TLayoutObjectView* view = handle.Child(i);
    // Skipped before either list grows, so that index i means the same object in both.
    if (!view) continue;
    views.emplace_back(view);
    rects.push_back({view->x(), view->y(), view->width(), view->height()});
  }
  const std::optional<std::vector<TPixelRect>> sized = AskObjectSizes(rects);
  if (!sized) return false;
  handle.Detach();
  for (std::size_t i = 0; i < views.size(); ++i) {
    // A view that has gone is passed over without shifting the index into the results.
    if (!views[i]) continue;
    const TPixelRect& r = (*sized)[i];
    views[i]->SetBounds(r.Left, r.Top, r.Width, r.Height);
  }
  // Attaching in the old order keeps the first object first, which matters to the handle:
  // ChangeFont starts from that object's font.
  for (const QPointer<TLayoutObjectView>& view : views)
    if (view) handle.Attach(view);
  handle.SetChanged(true);
  return true;
}
