/*
 * Displays the details of one document file and changes nothing in it. The constructor builds the
 * labels with their fallback texts, and the first showing replaces these from the file system, so
 * the caller sets FileName and Description in between.
 */
#include "book/DocProperties.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/FileNames.h"
#include "platform/DocumentOpener.h"
#include "platform/TextCodec.h"

namespace {

enum : int { kStrNoApplication = 196 };

QPixmap DefaultPicture(const QWidget& w) { return w.style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32); }

}  // namespace

TDocProperties::TDocProperties(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DocProperties"));
  setWindowTitle(QStringLiteral("Document Properties"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Icon = new QLabel(this);
  Icon->setObjectName(QStringLiteral("Icon"));
  Icon->setPixmap(DefaultPicture(*this));
  Heading = MakePlainLabel(this, "Heading", QString());
  QFont bold = Heading->font();
  bold.setBold(true);
  Heading->setFont(bold);
  top->addWidget(Icon);
  top->addWidget(Heading, 1);
  layout->addLayout(top);
  auto* grid = new QGridLayout;
  const QString unknown = QStringLiteral("<Unknown>");
  // Each row holds the address of a label member, so the loop below both creates the label and
  // sets the member.
  const struct {
    const char* caption;
    const char* name;
    QString text;
    QLabel** label;
  } rows[] = {{"Application:", "Application", unknown, &Application},
              {"File Name:", "FileTitle", QStringLiteral("File Could not be Located"), &FileTitle},
              {"Location:", "Location", unknown, &Location},
              {"Last Modified:", "Modified", unknown, &Modified}};
  int r = 0;
  for (const auto& row : rows) {
    grid->addWidget(new QLabel(QLatin1String(row.caption), this), r, 0);
    *row.label = MakePlainLabel(this, row.name, row.text);
    // The row number moves on after the value is placed, which keeps caption and value on one
    // line.
    grid->addWidget(*row.label, r++, 1);
  }
  layout->addLayout(grid);
  auto* attributes = new QHBoxLayout;
  const char* const captions[4] = {"Read Only", "Hidden", "Archive", "System"};
  for (std::size_t i = 0; i < 4; ++i) {
    Attribute[i] = new QCheckBox(this);
    // The object name is the caption without spaces: "Read Only" becomes "ReadOnly".
    Attribute[i]->setObjectName(QLatin1String(captions[i]).toString().remove(QLatin1Char(' ')));
    // The boxes only display the attributes; they cannot be clicked.
    Attribute[i]->setEnabled(false);
    AttributeCaption[i] = new QLabel(QLatin1String(captions[i]), this);
    AttributeCaption[i]->setEnabled(false);
    attributes->addWidget(Attribute[i]);
    attributes->addWidget(AttributeCaption[i]);
  }
  attributes->addStretch(1);
  layout->addLayout(attributes);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, buttonRow);
  buttons.Cancel->hide();
  // With Cancel hidden, Escape is tied to OK and closes the dialog through accept().
  buttons.OK->setShortcut(Qt::Key_Escape);
  layout->addLayout(buttonRow);
  connect(buttons.OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TDocProperties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (Shown) return;
  Shown = true;
  // Set before the file test, so the description appears for a missing file too.
  Heading->setText(FromAnsi(Description));
  const QString name = FromAnsi(FileName);
  const std::string native = ToNativePath(name);
  if (!FileExists(native)) return;
  QIcon icon;
  std::string program;
  if (GetDocumentIcon(native, icon, program)) {
    Icon->setPixmap(icon.pixmap(32, 32));
    // Shows the program without its folder: "/usr/bin/viewer" appears as "viewer".
    Application->setText(QFileInfo(FromNativePath(program)).fileName());
  } else {
    Icon->setPixmap(DefaultPicture(*this));
    Application->setText(StrQ(kStrNoApplication));
  }
  const QFileInfo info(name);
  FileTitle->setText(info.fileName());
  Location->setText(info.absolutePath());
  Modified->setText(FromAnsi(FileTimeText(native)));
  // The order must match the captions in the constructor, since both are paired by index with the
  // Attribute boxes.
  const int masks[4] = {faReadOnly, faHidden, faArchive, faSysFile};
  for (std::size_t i = 0; i < 4; ++i) {
    const bool on = FileHasAttributes(native, masks[i]);
    Attribute[i]->setChecked(on);
    AttributeCaption[i]->setEnabled(on);
  }
}
