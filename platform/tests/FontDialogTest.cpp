// The font dialog with its colour list, worked through the modal script: a report font goes in
// and comes back with the user's font and colour; an untouched colour stays as stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDialog>

#include "core/UIServices.h"
#include "platform/FontDialog.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

int Choose(QDialog& dlg, int colourIndex, int pointSize) {
  auto* colours = dlg.findChild<QComboBox*>(QStringLiteral("ColourCombo"));
  auto* fonts = dlg.findChild<QFontDialog*>(QStringLiteral("Fonts"));
  if (!colours || !fonts) return mrCancel;
  if (colourIndex >= 0) colours->setCurrentIndex(colourIndex);
  if (pointSize > 0) {
    QFont f = fonts->currentFont();
    f.setPointSize(pointSize);
    fonts->setCurrentFont(f);
  }
  return mrOK;
}

TEST(FontDialogTest, TheReportFontComesBackWithTheChosenFontAndColour) {
  const TReportFont navyItalic{"DejaVu Sans", 10, fsItalic, RGBColour(0, 0, 128)};
  // A family this system may not have: left as shown it comes back as it was.
  const TReportFont systemColour{"Arial", 10, fsItalic, static_cast<TColor>(0x80000008)};
  TModalScript script;
  script.Answer([](QDialog& dlg) { return Choose(dlg, 9, 14); });  // red, 14 points
  script.Answer([](QDialog& dlg) { return Choose(dlg, -1, 0); });  // OK as it was
  script.Answer(mrCancel);

  const auto red = ChooseReportFont(navyItalic);
  ASSERT_TRUE(red);
  EXPECT_EQ(red->Colour, RGBColour(255, 0, 0));
  EXPECT_EQ(red->Size, 14);

  const auto kept = ChooseReportFont(systemColour);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, systemColour);

  EXPECT_FALSE(ChooseReportFont(navyItalic));
  EXPECT_EQ(script.Names(), (std::vector<QString>{"FontDialog", "FontDialog", "FontDialog"}));
}

}  // namespace
