#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "frame/DateBox.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// A date box squeezed by its layout to its smallest still shows the whole date, for short dates
// of digits and for dates with month and weekday names.
TEST(DateBox, ALayoutAtItsSmallestStillShowsTheWholeDate) {
  const TFormatSettings saved = FormatSettings();
  for (const char* format : {"dd/mm/yyyy", "d mmm yyyy", "dddd d mmmm yyyy"}) {
    SCOPED_TRACE(format);
    FormatSettings().ShortDateFormat = format;
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto* box = new TDateBox(&form);
    grid->addWidget(box, 0, 0);
    grid->setColumnStretch(1, 1);
    box->SetDate(EncodeDate(2026, 9, 29));  // Tuesday, September
    form.resize(form.minimumSizeHint());
    form.show();
    QCoreApplication::processEvents();
    const int text = box->lineEdit()->fontMetrics().horizontalAdvance(box->currentText());
    EXPECT_GE(box->lineEdit()->width(), text + 4) << box->currentText().toStdString();
  }
  FormatSettings() = saved;
}

}  // namespace
