/*
 * Runs dialogs through ExecModal, first with scripted answers and then in Qt's real modal loop.
 * While a TModalScript lives, ExecModal shows the dialog, takes the next queued answer and adds a
 * record with its name, class, title, bounds and result to asked; with no answer left, the dialog
 * counts as cancelled. Destroying the script puts the former handler back, so scripts nest like
 * scopes. The last test depends on that: it has no script, and timers end its dialogs from inside
 * the loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <stdexcept>

#include "core/UIServices.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// A dialog with a name field and an OK button that ends it with mrOK.
class TSampleDlg : public QDialog {
 public:
  explicit TSampleDlg(const char* name) {
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("Sample"));
    setFixedSize(200, 100);
    Name = new QLineEdit(this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->move(0, 40);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOK); });
  }
  QLineEdit* Name;
  QPushButton* OKBtn;
};

TEST(ModalSeamTest, ScriptAnswersAndRecords) {
  // With no main window, placement falls back to the screen, from which the expected bounds at the
  // end are computed.
  SetMainFormWidget(nullptr);
  TModalScript script;
  script.Answer(mrYes);
  script.Answer([](QDialog& d) {
    auto& dlg = static_cast<TSampleDlg&>(d);
    EXPECT_TRUE(dlg.isVisible());  // shown, so that its show handlers have run
    dlg.Name->setText(QStringLiteral("Smith"));
    dlg.OKBtn->click();
    return int(mrNone);  // take the result the dialog ended with
  });

  TSampleDlg first("FirstDlg");
  EXPECT_EQ(ExecModal(first), mrYes);
  EXPECT_FALSE(first.isVisible());
  TSampleDlg second("SecondDlg");
  EXPECT_EQ(ExecModal(second), mrOK);
  EXPECT_EQ(second.Name->text(), QStringLiteral("Smith"));
  // Not scripted: the user closing it.
  QDialog third;
  third.setObjectName(QStringLiteral("ThirdDlg"));
  EXPECT_EQ(ExecModal(third), mrCancel);

  // ASSERT rather than EXPECT, because the lines below index asked up to 2.
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.Names(), (std::vector<QString>{"FirstDlg", "SecondDlg", "ThirdDlg"}));
  EXPECT_EQ(script.asked[2].className, QStringLiteral("QDialog"));
  EXPECT_EQ(script.asked[0].title, QStringLiteral("Sample"));
  EXPECT_EQ(script.asked[0].result, mrYes);
  EXPECT_EQ(script.asked[1].result, mrOK);
  EXPECT_EQ(script.asked[2].result, mrCancel);
  // Placed over the main window (here: the screen's available area) before it was shown.
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect expected = CentredBounds(screen->availableGeometry(), screen->geometry(), QSize(200, 100));
  EXPECT_EQ(script.asked[0].bounds.topLeft(), expected.topLeft());
}

TEST(ModalSeamTest, NestedDialogsTakeTheNextAnswer) {
  TModalScript script;
  int depthInside = 0;
  // The outer dialog takes this first answer, which opens the inner one while the outer is still
  // modal. The inner call takes the second answer, so it sees a depth of 2.
  script.Answer([&](QDialog&) {
    TSampleDlg inner("InnerDlg");
    EXPECT_EQ(ExecModal(inner), mrNo);
    return int(mrOK);
  });
  script.Answer([&](QDialog&) {
    depthInside = ModalDepth();
    return int(mrNo);
  });
  TSampleDlg outer("OuterDlg");
  EXPECT_EQ(ModalDepth(), 0);
  EXPECT_EQ(ExecModal(outer), mrOK);
  EXPECT_EQ(depthInside, 2);
  EXPECT_EQ(ModalDepth(), 0);
  EXPECT_EQ(script.Names(), (std::vector<QString>{"OuterDlg", "InnerDlg"}));
}

TEST(ModalSeamTest, ExceptionLeavesTheSeamClean) {
  TModalScript script;
  // The return type is spelled out because a lambda that only throws would be deduced as void.
  script.Answer([](QDialog&) -> int { throw std::runtime_error("boom"); });
  TSampleDlg dlg("ThrowDlg");
  EXPECT_THROW(ExecModal(dlg), std::runtime_error);
  EXPECT_EQ(ModalDepth(), 0);
}

TEST(ModalSeamTest, AboutBoxPlacementKeepsItsPosition) {
  TModalScript script;
  TSampleDlg dlg("AboutBox");
  dlg.move(7, 9);
  ExecModal(dlg, TModalPlacement::AsPlaced);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].bounds.topLeft(), QPoint(7, 9));
}

TEST(ModalSeamTest, ScriptRestoresThePreviousHandler) {
  {
    TModalScript outer;
    {
      TModalScript inner;
      TSampleDlg dlg("A");
      ExecModal(dlg);
      EXPECT_EQ(inner.asked.size(), 1u);
    }
    TSampleDlg dlg("B");
    ExecModal(dlg);
    EXPECT_EQ(outer.Names(), (std::vector<QString>{"B"}));
  }
  // Setting an empty handler returns the one it replaces; false means that both scripts have taken
  // theirs away.
  EXPECT_FALSE(SetModalHandler({}));
}

// The real modal loop: results pass through, a rejected dialog answers Cancel.
TEST(ModalSeamTest, RealModalLoopAnswersModalResults) {
  // The lambdas capture nothing, so they convert to plain function pointers. Their return value is
  // not used.
  struct TCase {
    int (*end)(QDialog&);
    int expected;
  } cases[] = {
      {[](QDialog& d) {
         d.done(mrYes);
         return 0;
       },
       mrYes},
      {[](QDialog& d) {
         d.accept();
         return 0;
       },
       mrOK},
      {[](QDialog& d) {
         d.reject();
         return 0;
       },
       mrCancel},
      {[](QDialog& d) {
         d.close();
         return 0;
       },
       mrCancel},
  };
  for (const TCase& c : cases) {
    TSampleDlg dlg("RealDlg");
    int depth = -1;
    // A zero timer fires only once events are processed, that is, after ExecModal has entered its
    // loop. If it never fired, depth would stay -1.
    QTimer::singleShot(0, &dlg, [&] {
      depth = ModalDepth();
      EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
      c.end(dlg);
    });
    // The result -1 matches no expected value, so a hang shows up as a failure. With dlg as
    // context, the timer dies with the dialog and cannot fire during a later case.
    QTimer::singleShot(5000, &dlg, [&] { dlg.done(-1); });  // never hang
    EXPECT_EQ(ExecModal(dlg), c.expected);
    EXPECT_EQ(depth, 1);
  }
}

}  // namespace
