#include "layout/LayoutDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "frame/SplitControl.h"

TLayoutDlg::~TLayoutDlg() = default;

bool TLayoutDlg::CloseChild() { return true; }
void TLayoutDlg::showEvent(QShowEvent* event) { QWidget::showEvent(event); }
void TLayoutDlg::closeEvent(QCloseEvent* event) { event->accept(); }
void TLayoutDlg::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
bool TLayoutDlg::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }

void TPaperPanel::paintEvent(QPaintEvent* event) { QFrame::paintEvent(event); }
void TPaperPanel::mousePressEvent(QMouseEvent* event) { QFrame::mousePressEvent(event); }
bool TLayoutDlg::FormCloseQuery() { return true; }
void TLayoutDlg::FormActivate() {}
