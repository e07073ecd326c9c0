// TDocProperties, "Document Properties": what the desktop knows of a linked document's file -
// its associated program and icon, name, folder, last change and attributes. A file that does
// not exist keeps the design texts ("File Could not be Located", "<Unknown>").
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <array>
#include <string>

class TDocProperties : public QDialog {
  Q_OBJECT

 public:
  explicit TDocProperties(QWidget* parent);

  std::string FileName;  // Windows-1252, as the book stores it
  std::string Description;
  bool Shown = false;

  QLabel* Heading;
  QLabel* Icon;
  QLabel* Application;
  QLabel* FileTitle;
  QLabel* Location;
  QLabel* Modified;
  std::array<QCheckBox*, 4> Attribute{};  // Read Only, Hidden, Archive, System
  std::array<QLabel*, 4> AttributeCaption{};

 protected:
  void showEvent(QShowEvent* e) override;
};
