/*
 * Connects the printing dialogs and lists to the rest of the program by handing functions to its
 * hooks and command table. The calls mostly store callbacks, so the dialogs open only when a
 * command is used.
 */
#include "layout/LayoutRegistration.h"

#include <QImageReader>
#include <QObject>

#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "core/PaperList.h"
#include "core/ProgramSettings.h"
#include "core/QuickReports.h"
#include "core/StockPapers.h"
#include "frame/MainForm.h"
#include "frame/PrintCommands.h"
#include "frame/ProgramMain.h"
#include "frame/ToolPage.h"
#include "layout/DesignerToolbar.h"
#include "layout/LayoutDlg.h"
#include "layout/ObjectEditing.h"
#include "layout/PrintQRDlg.h"
#include "layout/QReportDlg.h"
#include "layout/WizardPrint.h"
#include "platform/CommonForms.h"
#include "platform/StockLibrary.h"

void RegisterLayoutParts() {
  SetUnitInitialisation(TProgramUnit::QuickReports, [] { SetQuickReportList(nullptr); });
  SetUnitInitialisation(TProgramUnit::Layouts, [] { SetLayoutList(nullptr); });
  SetUnitInitialisation(TProgramUnit::Papers, [] {
    SetPaperList(nullptr);
    SetStockLibraryOpener(&OpenStockLib);
  });
  // canRead makes a quick test of the file's data without decoding the whole picture. The name is
  // taken as text in the system's 8-bit encoding.
  SetPictureProbe([](const std::string& fileName) {
    QImageReader reader(QString::fromLocal8Bit(fileName.c_str()));
    return reader.canRead();
  });
  SetReportLinkHintsHook([] {
    // The hook may be called while there is no main window; there are no buttons to update then.
    // The buttons are found by object name, so renaming them in the main window would break this
    // link.
    if (!MainForm) return;
    UpdateReportLinkHints(MainForm->findChild<QObject*>(QStringLiteral("PrintLink1")),
                          MainForm->findChild<QObject*>(QStringLiteral("PrintLink2")),
                          MainForm->findChild<QObject*>(QStringLiteral("PrintLink3")), Options().ReportLinks);
  });
  InstallLayoutObjectEditors();
  PrintCommands().ShowQuickReports = &ShowQuickReports;
  PrintCommands().RunQuickReport = &RunQuickReport;
  PrintCommands().RunPrintWizard = &RunPrintWizard;
  PrintCommands().EditQuickReport = &EditQuickReport;
  InstallPageDesignerCommand();
  RegisterToolButtons("designer", CreateDesignerToolbar);
}
