/*
 * Lets the user pick a picture file from a folder tree and a filtered list, with a preview.
 * OpenDirectory is the centre: start-up, the drive box, the tree and SelectFile all lead to it,
 * and it records directory_ and refills the list. Filling the list puts the mask into the name
 * field and refreshes the preview; selecting an entry replaces the mask by the file's name. OK
 * judges the text of the name field, not the list's selection, and ChooseGraphicFile converts the
 * path on the way in and out.
 */
#include "layout/GrapPropDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/Format.h"
#include "frame/FolderTree.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

// Besides the metafiles and bitmaps the dialog was made for, the pictures the printing core
// reads (through QImageReader) are listed too: on this desktop most pictures are PNG or JPEG.
constexpr const char kAllPictures[] = "*.WMF;*.BMP;*.PNG;*.JPG;*.JPEG;*.GIF";
// Mask is a list separated by semicolons. It becomes the data of the combo box item, where
// FillFileList reads it back and splits it.
struct TFileFilter {
  const char* Name;
  const char* Mask;
};
constexpr TFileFilter kFilters[] = {
    {"Graphic Files", kAllPictures},
    {"Metafiles (*.WMF)", "*.WMF"},
    {"Bitmaps (*.BMP)", "*.BMP"},
    {"All files (*.*)", "*.*"},
};
constexpr int kPreviewWidth = 180;
constexpr int kPreviewHeight = 140;

QLabel* BuddyLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// QFileInfo follows symbolic links, so a link to a regular file passes while a folder, a pipe or a
// broken link does not.
bool IsRegularFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.isFile();
}

}  // namespace

TGrapPropDlg::TGrapPropDlg(QWidget* owner)
    : TPropertyDlg(owner, "GrapPropDlg", QStringLiteral("Graphic File Property Editor")) {
  // The busy cursor is held from here until the first showEvent, so it covers the building of the
  // dialog and the reading of the first folder.
  wait_.emplace();
  QGroupBox* files = AddGroup(QStringLiteral("File Selection"), "GroupBox1");
  auto* grid = new QGridLayout(files);
  FileEdit = new QLineEdit(QString::fromLatin1(kAllPictures), files);
  FileEdit->setObjectName(QStringLiteral("FileEdit"));
  FileListBox1 = new QListWidget(files);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  FileListBox1->setMinimumSize(150, 150);
  FilterComboBox1 = new QComboBox(files);
  FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
  for (const TFileFilter& f : kFilters)
    FilterComboBox1->addItem(QString::fromLatin1(f.Name), QString::fromLatin1(f.Mask));
  DirectoryListBox1 = new QTreeView(files);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setMinimumSize(150, 150);
  dirModel_ = ShowFoldersIn(DirectoryListBox1);
  DirLabel = new QLabel(files);
  DirLabel->setObjectName(QStringLiteral("DirLabel"));
  DirLabel->setTextFormat(Qt::PlainText);
  DriveComboBox1 = new QComboBox(files);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  AddDriveItems(DriveComboBox1);

  grid->addWidget(BuddyLabel(files, QStringLiteral("File &name:"), FileEdit), 0, 0);
  grid->addWidget(FileEdit, 1, 0);
  grid->addWidget(FileListBox1, 2, 0);
  grid->addWidget(BuddyLabel(files, QStringLiteral("List files of &type:"), FilterComboBox1), 3, 0);
  grid->addWidget(FilterComboBox1, 4, 0);
  grid->addWidget(BuddyLabel(files, QStringLiteral("&Folders:"), DirectoryListBox1), 0, 1);
  grid->addWidget(DirLabel, 1, 1);
  grid->addWidget(DirectoryListBox1, 2, 1);
  grid->addWidget(BuddyLabel(files, QStringLiteral("Dri&ves:"), DriveComboBox1), 3, 1);
  grid->addWidget(DriveComboBox1, 4, 1);

  QGroupBox* preview = AddGroup(QStringLiteral("Preview"), "GroupBox2");
  auto* previewLayout = new QHBoxLayout(preview);
  PreviewPanel = new QFrame(preview);
  PreviewPanel->setObjectName(QStringLiteral("PreviewPanel"));
  PreviewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PreviewPanel->setFixedSize(kPreviewWidth, kPreviewHeight);
  Image1 = new QLabel(PreviewPanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setGeometry(PreviewPanel->contentsRect());
  previewLayout->addWidget(PreviewPanel);
  auto* options = new QVBoxLayout;
  SizeLabel = new QLabel(preview);
  SizeLabel->setObjectName(QStringLiteral("SizeLabel"));
  SizeLabel->setTextFormat(Qt::PlainText);
  EnablePreview = new QCheckBox(QStringLiteral("&Enable Preview"), preview);
  EnablePreview->setObjectName(QStringLiteral("EnablePreview"));
  EnablePreview->setChecked(true);
  ScalePreview = new QCheckBox(QStringLiteral("&Scale Preview"), preview);
  ScalePreview->setObjectName(QStringLiteral("ScalePreview"));
  ScalePreview->setChecked(true);
  options->addWidget(SizeLabel);
  options->addWidget(EnablePreview);
  options->addWidget(ScalePreview);
  options->addStretch(1);
  previewLayout->addLayout(options, 1);

  TKVHHelpText& help = KVHHelp1->HelpText();
  help.AddHelp("FileEdit", "The picture file; type its name or choose it from the list.");
  help.AddHelp("FileListBox1", "The pictures of the folder.");
  help.AddHelp("FilterComboBox1", "The kind of files the list shows.");
  help.AddHelp("DirectoryListBox1", "The folders; choose the one that holds the picture.");
  help.AddHelp("DriveComboBox1", "Start the folders at the root of the file system or at your home folder.");
  help.AddHelp("EnablePreview", "Shows the chosen picture.");
  help.AddHelp("ScalePreview", "Fits the picture into the preview.");

  // activated is emitted for the user's choice and not when code sets the index, so changes made
  // by the program do not come back through these two handlers.
  connect(FilterComboBox1, &QComboBox::activated, this, &TGrapPropDlg::FilterChange);
  connect(DriveComboBox1, &QComboBox::activated, this,
          [this](int index) { OpenDirectory(DriveComboBox1->itemData(index).toString()); });
  // The folder opens as the tree's current item moves, by mouse or by keys.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            // The tree reports an invalid index when it loses its current item; the open folder
            // then stays as it is.
            if (index.isValid()) OpenDirectory(dirModel_->filePath(index));
          });
  // The tree reads folders in the background: show the open folder once its branch is read.
  connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this] {
    const QModelIndex index = dirModel_->index(directory_);
    // Setting the current item runs the handler above and with it OpenDirectory. The comparison
    // ends that exchange once the tree stands on the open folder.
    if (index.isValid() && DirectoryListBox1->currentIndex() != index) {
      DirectoryListBox1->setCurrentIndex(index);
      DirectoryListBox1->scrollTo(index);
    }
  });
  connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &TGrapPropDlg::FileListChange);
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
  connect(ScalePreview, &QCheckBox::clicked, this, &TGrapPropDlg::UpdatePreview);
  connect(EnablePreview, &QCheckBox::clicked, this, &TGrapPropDlg::UpdatePreview);
  // Has to come last, since it reaches the list, the name field, the folder label and the preview
  // controls created above.
  OpenDirectory(QDir::currentPath());
}

TGrapPropDlg::~TGrapPropDlg() = default;

void TGrapPropDlg::showEvent(QShowEvent* event) {
  TPropertyDlg::showEvent(event);
  // Ends the wait begun in the constructor; on a later show there is nothing left to reset.
  wait_.reset();
}

void TGrapPropDlg::OpenDirectory(const QString& dir) {
  // A path that is no folder, an empty one included, leaves the tree, the list and directory_
  // unchanged.
  if (!QFileInfo(dir).isDir()) return;
  // The folder is taken from OpenFolder's answer and not from dir, so the label and the file list
  // use the same path.
  directory_ = OpenFolder(DirectoryListBox1, dirModel_, DriveComboBox1, dir);
  DirLabel->setText(directory_);
  FillFileList();
}

void TGrapPropDlg::FilterChange(int index) {
  if (index < 0) return;
  FillFileList();
}

void TGrapPropDlg::FillFileList() {
  // Clearing the list would otherwise run FileListChange against a half-filled list. UpdatePreview
  // is called once at the end in its place.
  const QSignalBlocker block(FileListBox1);
  FileListBox1->clear();
  const QString mask = FilterComboBox1->currentData().toString();
  // "*.WMF;*.BMP" becomes two masks. QDir matches them without regard to case unless told
  // otherwise, so photo.bmp is listed too.
  const QStringList masks = mask.split(u';', Qt::SkipEmptyParts);
  const QDir dir(directory_);
  for (const QString& name : dir.entryList(masks, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
    if (IsRegularFile(dir.filePath(name))) FileListBox1->addItem(name);
  // With the mask in the name field no file is chosen yet: OKBtnClick refuses its "*" until a name
  // replaces it.
  FileEdit->setText(mask);
  UpdatePreview();
}

void TGrapPropDlg::SelectFile(const QString& fileName) {
  if (fileName.isEmpty() || !IsRegularFile(fileName)) return;
  const QFileInfo info(fileName);
  OpenDirectory(info.absolutePath());
  // The list holds what the current filter lets through. A file of another type still has its
  // folder opened but is not selected.
  const QList<QListWidgetItem*> found = FileListBox1->findItems(info.fileName(), Qt::MatchExactly);
  // Making the item current also selects it, which runs FileListChange and so fills the name field
  // and the preview.
  if (!found.isEmpty()) FileListBox1->setCurrentItem(found.first());
}

QString TGrapPropDlg::SelectedFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  // A list can have a current item that is not selected, for example after it was deselected, so
  // both are asked.
  if (!item || !item->isSelected()) return {};
  return QDir(directory_).filePath(item->text());
}

QString TGrapPropDlg::TypedFile() const {
  const QString text = FileEdit->text().trimmed();
  if (text.isEmpty()) return {};
  // An absolute path is kept as typed and a relative one starts from the open folder: with
  // /home/x/pics open, "../a.bmp" becomes /home/x/a.bmp.
  return QDir::cleanPath(QDir(directory_).absoluteFilePath(text));
}

void TGrapPropDlg::FileListChange() {
  if (const QListWidgetItem* item = FileListBox1->currentItem(); item && item->isSelected())
    FileEdit->setText(item->text());
  UpdatePreview();
}

void TGrapPropDlg::UpdatePreview() {
  PreviewPanel->setVisible(EnablePreview->isChecked());
  // Cleared before the tests below, so that none of the early returns leaves the last picture
  // behind.
  Image1->clear();
  const QString file = SelectedFile();
  if (file.isEmpty()) {
    PreviewPanel->hide();
    SizeLabel->setText(QStringLiteral("No File Selected"));
    return;
  }
  if (!EnablePreview->isChecked()) {
    SizeLabel->setText(QString());
    return;
  }
  QImage image;
  // Tested again at reading time, because the entry may have been removed or replaced since the
  // list was filled.
  if (IsRegularFile(file)) {
    QImageReader reader(file);
    image = reader.read();
  }
  if (image.isNull()) {
    PreviewPanel->hide();
    SizeLabel->setText(QStringLiteral("Invalid Format"));
    return;
  }
  const bool scaled = ScalePreview->isChecked();
  // Scaled, the picture is stretched to the whole label without keeping its proportions; unscaled,
  // its top left part shows. The size label gives the image's own width and height in both cases.
  Image1->setScaledContents(scaled);
  Image1->setGeometry(PreviewPanel->contentsRect());
  Image1->setPixmap(QPixmap::fromImage(image));
  SizeLabel->setText(FromAnsi(Format("Size: %d x %d", {image.width(), image.height()})));
}

void TGrapPropDlg::OKBtnClick() {
  const QString text = FileEdit->text();
  const QString file = TypedFile();
  // The wildcard test uses the text as typed, while the file test uses the trimmed, completed
  // path. A refusal keeps the dialog open and fileName_ unchanged.
  if (text.contains(u'*') || text.contains(u'%') || text.contains(u'?') || file.isEmpty() || !IsRegularFile(file)) {
    MessageBeep();
    return;
  }
  fileName_ = file;
  accept();
}

bool ChooseGraphicFile(std::string& fileName) {
  TGrapPropDlg dlg(PropertyDlgOwner());
  dlg.SelectFile(FromNativePath(fileName));
  // fileName is written only after OK with a file; on Cancel the caller's path stays.
  if (!RunPropertyDlg(dlg) || dlg.FileName().isEmpty()) return false;
  fileName = ToNativePath(dlg.FileName());
  return true;
}
