/*
 * Tests TForm_Logo both as the startup splash and as the modal about box. It covers the layout of
 * the information text, the window's fixed geometry, how FormCreate acts for each LogoTime and
 * StayFront setting, and BusyWait. It also checks that the about box closes on a double-click and
 * opens from the menu items. ShowAbout and the splash block until they end, so each test queues
 * its checks on a zero-delay timer before the blocking call; the timer then fires inside that
 * call's event loop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <climits>
#include <functional>

#include "main_form_fixture.h"
#include "platform/system_info.h"
#include "ui/centring.h"
#include "ui/logo_form.h"

namespace {

using LogoForm = MainFormFixture;

void DoubleClick(QWidget& target) {
  // The click lands at local point (2, 2), and its global position is mapped from that point.
  const QPointF at(2, 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, at, target.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &click);
}

// Runs `look` once the modal about box is up, then lets `close` end it; true when
// `close` did.
bool WhileAboutShows(TForm_Logo& logo, const std::function<void()>& look,
                     const std::function<void()>& close) {
  bool closed = false;
  // The timer fires inside ShowAbout's modal loop, while the box is showing.
  QTimer::singleShot(0, &logo, [&] {
    look();
    close();
    // Whether the box closed is judged by its visibility after the close action ran.
    closed = !logo.isVisible();
    if (!closed) logo.reject();  // keeps a failing test from hanging
  });
  logo.ShowAbout();
  return closed;
}

TEST_F(LogoForm, InformationNamesTheProgramItsGuideAndTheMachinesMemory) {
  TForm_Logo logo;
  const QString text = logo.GetInformation();
  // The text ends in a blank line. Chopping the final CRLF leaves one empty last element after the
  // split, so lines[12] is empty and there are 13 lines.
  ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
  const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 13);
  // The guide's name is the executable's file name with a .txt extension.
  const QString guide = QString::fromStdString(ChangeFileExt(
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString(), ".txt"));
  EXPECT_EQ(lines[0], QString::fromUtf8("「DER Eduvodaza」version 1.11"));
  EXPECT_EQ(lines[2], QString::fromUtf8("詳細は付属の「") + guide + QString::fromUtf8("」にて"));
  for (int empty : {1, 3, 7, 9, 12}) EXPECT_TRUE(lines[empty].isEmpty()) << empty;
  for (int contact : {4, 5, 6}) EXPECT_FALSE(lines[contact].isEmpty()) << contact;
  EXPECT_TRUE(lines[5].contains(QStringLiteral("README")));
  EXPECT_TRUE(lines[6].contains(QStringLiteral("README")));
  // The date line starts with 20 spaces.
  EXPECT_EQ(lines[8], QString(20, u' ') + QStringLiteral("2001-3/18"));

  // Full 64-bit figures in decimal, without grouping.
  const auto memory = platform::PhysicalMemory();
  EXPECT_EQ(lines[10], QString::fromUtf8("総物理メモリ : ") +
                           QString::number(memory.totalPhysical) + QStringLiteral(" bytes"));
  const QString prefix = QString::fromUtf8("空物理メモリ : ");
  ASSERT_TRUE(lines[11].startsWith(prefix) && lines[11].endsWith(QStringLiteral(" bytes")));
  bool isNumber = false;
  // The number lies between the prefix and the six characters of " bytes".
  const auto available = lines[11].mid(prefix.size()).chopped(6).toULongLong(&isNumber);
  EXPECT_TRUE(isNumber);
  EXPECT_GT(available, 0u);
  // The free figure must be above zero and no larger than the total.
  EXPECT_LE(available, memory.totalPhysical);
}

TEST_F(LogoForm, WindowHoldsTheLogoAndStartsDisabledWithoutButtons) {
  TForm_Logo logo;
  EXPECT_EQ(logo.windowTitle(), QString::fromUtf8("「DER Eduvodaza」"));
  EXPECT_FALSE(logo.isEnabled());
  // The splash window has no close button.
  EXPECT_FALSE(logo.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(logo.minimumWidth(), 277);
  EXPECT_EQ(logo.maximumWidth(), 277);
  auto& image = Child<QLabel>(logo, "Image");
  EXPECT_EQ(image.geometry(), QRect(40, 16, 194, 94));
  EXPECT_EQ(image.pixmap().size(), QSize(194, 96));
  EXPECT_EQ(Child<QLabel>(logo, "Label_Info").pos(), QPoint(8, 136));
}

TEST_F(LogoForm, WithoutLogoTimeNoSplashShowsButStayFrontIsApplied) {
  auto main = CreateForm();
  // A LogoTime of 0 skips the splash.
  programState().LogoTime = 0;
  programState().StayFront = true;
  TForm_Logo logo;
  logo.FormCreate();
  EXPECT_FALSE(logo.isVisible());
  EXPECT_FALSE(main->isVisible());  // shown when the message loop starts
  EXPECT_TRUE(Child<QCheckBox>(*main, "CheckBox_Front").isChecked());
  ASSERT_EQ(desktop.stayOnTop.size(), 1u);
  EXPECT_TRUE(desktop.stayOnTop[0].onTop);
  // The stay-on-top request is made for the main window, not for the splash.
  EXPECT_EQ(desktop.stayOnTop[0].window, main.get());
  EXPECT_TRUE(Child<QLabel>(logo, "Label_Info").text().startsWith(QString::fromUtf8("「DER")));
}

TEST_F(LogoForm, SplashShowsForLogoTimeInPlaceOfTheMainWindow) {
  auto main = CreateForm();
  programState().LogoTime = 30;
  programState().StayFront = false;
  TForm_Logo logo;
  bool splashShown = false;
  bool mainHidden = false;
  bool closedEarly = true;
  // The timer fires while FormCreate is still showing the splash.
  QTimer::singleShot(0, &logo, [&] {
    splashShown = logo.isVisible();
    mainHidden = !main->isVisible();
    closedEarly = logo.close();  // the splash cannot be dismissed
    // Double-clicks during the splash must not end it; the splash ends only when LogoTime runs
    // out.
    DoubleClick(logo);
    DoubleClick(Child<QLabel>(logo, "Image"));
  });
  logo.FormCreate();
  EXPECT_TRUE(splashShown);
  EXPECT_TRUE(mainHidden);
  EXPECT_FALSE(closedEarly);
  EXPECT_FALSE(logo.isVisible());
  // When the splash ends, the main window is shown.
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(Child<QCheckBox>(*main, "CheckBox_Front").isChecked());
  EXPECT_TRUE(desktop.stayOnTop.empty());
}

TEST_F(LogoForm, ANegativeLogoTimeEndsTheSplashAtOnce) {
  auto main = CreateForm();
  // INT_MIN tests the most negative time, which must end the splash at once without hanging.
  programState().LogoTime = INT_MIN;
  TForm_Logo logo;
  logo.FormCreate();
  EXPECT_FALSE(logo.isVisible());
  EXPECT_TRUE(main->isVisible());
}

TEST_F(LogoForm, BusyWaitKeepsHandlingEvents) {
  bool handled = false;
  QTimer::singleShot(0, [&] { handled = true; });
  // With true as the second argument, the zero-delay timer is served within the 20 wait.
  BusyWait(20, true);
  EXPECT_TRUE(handled);
  BusyWait(-1, true);  // returns at once rather than after weeks
  BusyWait(0, false);
}

TEST_F(LogoForm, AboutBoxIsCentredEnabledClosableAndClosedByADoubleClick) {
  TForm_Logo logo;
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // The expected origin comes from the frame size before the box first shows.
  const QPoint centred = CentredOrigin(screen, logo.frameGeometry().size());
  for (const char* target : {"Form_Logo", "Image", "Label_Info"}) {
    SCOPED_TRACE(target);
    bool enabled = false;
    bool modal = false;
    bool closable = false;
    QPoint at;
    int height = 0;
    const bool closed = WhileAboutShows(
        logo,
        [&] {
          enabled = logo.isEnabled();
          modal = logo.isModal();
          closable = logo.windowFlags() & Qt::WindowCloseButtonHint;
          at = logo.pos();
          height = logo.height();
        },
        [&] {
          // "Form_Logo" is the dialog's own object name, so that target gets the double-click on
          // the dialog itself.
          QWidget* widget = logo.objectName() == target ? &logo : &Child(logo, target);
          DoubleClick(*widget);
        });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(closable);
    // While shown as the about box, the dialog is 365 - 31 = 334 high.
    EXPECT_EQ(height, 365 - 31);
    // Centred with the height it had before it grew.
    if (std::string(target) == "Form_Logo") {
      EXPECT_EQ(at, centred);
    }
  }
}

TEST_F(LogoForm, EveryShowingRefreshesTheInformation) {
  TForm_Logo logo;
  auto& info = Child<QLabel>(logo, "Label_Info");
  for (int round = 0; round < 2; ++round) {
    // The stale text proves that each showing writes the information again.
    info.setText(QStringLiteral("stale"));
    QString shown;
    EXPECT_TRUE(WhileAboutShows(
        logo, [&] { shown = info.text(); }, [&] { logo.close(); }));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("総物理メモリ"))) << round;
  }
}

TEST_F(LogoForm, InfoItemAndHelpEntryOpenTheAboutBox) {
  auto main = CreateForm();
  TForm_Logo logo;
  for (const char* item : {"PopupMenu_Info", "MainMenu_Help"}) {
    SCOPED_TRACE(item);
    bool shown = false;
    // The timer is queued before the trigger, so it runs inside the modal box that the action
    // opens.
    QTimer::singleShot(0, &logo, [&] {
      shown = logo.isVisible();
      logo.close();
    });
    Child<QAction>(*main, item).trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(logo.isVisible());
  }
}

}  // namespace
