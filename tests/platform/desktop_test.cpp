/*
 * Checks the real desktop layer on Qt: the Yes/No confirmation box, the plain message box, the
 * clipboard and the stay-on-top flag. Confirm and ShowMessage block in a modal loop. WhenBoxOpens
 * queues a callback that runs inside that loop, inspects the active box and answers it with a key
 * press so the call can return.
 */
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/qt_app.h"

namespace {

using testing_support::EnsureQApplication;

class RealDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQApplication(); }

  // Runs `inspect` on the modal box as soon as it is up; the box must be answered there.
  static void WhenBoxOpens(std::function<void(QMessageBox&)> inspect) {
    // A zero-delay timer fires only once the event loop runs, which here is the modal loop of the
    // box being tested.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        ADD_FAILURE() << "no message box is open";
        return;
      }
      inspect(*box);
    });
  }

  static void Press(QWidget& target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key at once to the box, which closes with the matching button.
    QCoreApplication::sendEvent(&target, &press);
  }
};

TEST_F(RealDesktopTest, ConfirmationAsksYesOrNoWithYesAsDefault) {
  struct Case {
    const char* how;
    int key;
    bool expected;
  };
  // Enter picks the default Yes, so the call returns true; Esc picks No and returns false.
  for (const Case& c : {Case{"Enter", Qt::Key_Return, true}, Case{"Esc", Qt::Key_Escape, false}}) {
    SCOPED_TRACE(c.how);
    WhenBoxOpens([&](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle(), QStringLiteral("確認"));
      EXPECT_EQ(box.icon(), QMessageBox::Question);
      // The lone CRs passed in are shown as newlines in the box.
      EXPECT_EQ(box.text(), QStringLiteral("Backup -> x\nLevel  -> 3\n\n質問"));
      QStringList captions;
      for (QAbstractButton* button : box.buttons()) captions << button->text();
      // Sorted so the check does not depend on the order the buttons are laid out in.
      captions.sort();
      EXPECT_EQ(captions, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
      ASSERT_NE(box.defaultButton(), nullptr);
      EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("はい(&Y)"));
      Press(box, c.key);
    });
    // Lines end in a lone CR, as the confirmation composes them.
    EXPECT_EQ(platform::desktop().Confirm(QStringLiteral("Backup -> x\rLevel  -> 3\r\r質問"),
                                          QStringLiteral("確認")),
              c.expected);
  }
}

TEST_F(RealDesktopTest, MessageIsPlainTextWithTheApplicationTitleByDefault) {
  // Without an explicit caption, the box title is the application display name set here.
  QApplication::setApplicationDisplayName(QStringLiteral("「DER Eduvodaza」"));
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("「DER Eduvodaza」"));
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    // Under plain text the markup shows literally, and CR LF becomes a single newline.
    EXPECT_EQ(box.text(), QStringLiteral("<b>a.wav</b>\nline two"));
    EXPECT_EQ(box.buttons().size(), 1);
    Press(box, Qt::Key_Return);
  });
  platform::desktop().ShowMessage(QStringLiteral("<b>a.wav</b>\r\nline two"));
}

TEST_F(RealDesktopTest, ClipboardKeepsText) {
  platform::desktop().SetClipboardText(QStringLiteral("/tmp/a.wav\r\n/tmp/b.wav\r\n"));
  // The text comes back unchanged, CR LF endings included.
  EXPECT_EQ(platform::desktop().ClipboardText(), QStringLiteral("/tmp/a.wav\r\n/tmp/b.wav\r\n"));
}

TEST_F(RealDesktopTest, StayOnTopTogglesTheHintAndKeepsTheWindowShown) {
  QWidget window;
  window.show();
  platform::desktop().SetStayOnTop(&window, true);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.isVisible());
  platform::desktop().SetStayOnTop(&window, false);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.isVisible());

  QWidget hidden;
  platform::desktop().SetStayOnTop(&hidden, true);
  // Changing the hint on a window that was never shown does not show it.
  EXPECT_FALSE(hidden.isVisible()) << "a hidden window is not shown by the z-order change";
}

}  // namespace
