/*
 * Checks the main window against its design: where its controls sit, their texts and fonts, radio
 * group items, tab order, both menus and their keys, option boxes mirrored by menu marks, tooltips
 * and their timing, and the program file names. Most tests use the fixture, which gives each one a
 * fresh current folder, a scripted desktop and a recording sound player. Tests that need start-up
 * behaviour build the window through CreateForm, which runs its start-up handler. The last two
 * tests throw an exception out of an event handler inside a death-test child process, then match
 * the child's printed output and its exit code.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "main_form_fixture.h"
#include "printing_desktop.h"
#include "ui/app_exception.h"
#include "ui/hints.h"

// What QTest's key clicks use to run a window's shortcuts.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace {

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// The caption without the key that a duplicate item only shows beside it.
QString Caption(const QAction* action) {
  // section(u'\t', 0, 0) keeps only the text before the first tab, so "Copy\tCtrl+C" gives "Copy";
  // a text without a tab comes back whole.
  return action->text().section(u'\t', 0, 0);
}

// The key an item shows: its own, or the one written beside its caption.
QString ShownKey(const QAction* action) {
  // A real shortcut takes precedence over any key written in the text, and toString gives its
  // portable form, such as "Ctrl+Alt+E".
  if (!action->shortcut().isEmpty()) return action->shortcut().toString();
  // An item with no shortcut of its own may show a key after a tab. That native text is parsed and
  // turned back into portable form, so it compares equal to a real shortcut. Without a tab the
  // section is empty, and so is the key.
  const QString shown = action->text().section(u'\t', 1);
  return QKeySequence::fromString(shown, QKeySequence::NativeText).toString();
}

// One expected menu entry: its object name, its caption with the & mnemonic, and its shown key in
// portable form, which is empty when the item has none.
struct MenuItem {
  const char* name;
  const char* caption;
  const char* key;
};

void ExpectItems(const QList<QAction*>& actions, const std::vector<MenuItem>& expected) {
  // ASSERT_EQ here returns only from this helper. The calling test goes on with its later checks,
  // but no action is indexed past the end of the list.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto* action = actions[static_cast<qsizetype>(i)];
    // Names the item in any failure message raised inside this loop.
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(action->objectName(), expected[i].name);
    EXPECT_EQ(Caption(action), Utf8(expected[i].caption));
    EXPECT_EQ(ShownKey(action), expected[i].key);
  }
}

using MainForm = MainFormFixture;

TEST_F(MainForm, ControlsSitWhereDesignedWithTheirTextsAndFonts) {
  TForm_Main form;
  struct Control {
    const char* name;
    QRect rect;
    const char* text;
    int pixelSize;  // 0: the window's own font
    bool bold;
  };
  const Control controls[] = {
      {"ListBox", {6, 0, 620, 249}, "", 13, false},
      {"RadioGroup_File",
       {6, 256, 318, 73},
       "リストへのファイルの追加方法(ドロップ時も適用)",
       13,
       false},
      {"TrackBar", {104, 334, 205, 25}, "", 0, false},
      {"CheckBox_Delete", {7, 361, 228, 18}, "処理が正常終了後にリストから消去", 13, false},
      {"RadioGroup_BackUp",
       {336, 256, 290, 129},
       "バックアップ && 処理後のファイル名について",
       13,
       false},
      {"Button_Data", {6, 394, 43, 25}, "追加", 15, true},
      {"Button_Clear", {60, 394, 40, 25}, "削除", 15, false},
      {"Button_Info", {256, 394, 39, 25}, "停止", 15, false},
      {"Button_Play", {175, 394, 70, 25}, "通常再生", 15, false},
      {"Button_TestPlay", {305, 394, 106, 25}, "減質後の試聴", 15, true},
      {"Button_ExeZop", {535, 394, 90, 25}, "減質を実行", 15, true},
      {"CheckBox_Front", {240, 361, 85, 18}, "常に最前面", 13, false},
      {"Button_SelectAll", {110, 394, 54, 25}, "全選択", 15, false},
      {"Button_ExeCut", {421, 394, 105, 25}, "無音部分削除", 15, true},
      {"Label_Level", {7, 337, 70, 13}, "減質レベル", 13, true},
      {"Label_Weak", {88, 337, 13, 13}, "弱", 13, false},
      {"Label_Strong", {309, 337, 13, 13}, "強", 13, false},
  };
  for (const auto& expected : controls) {
    SCOPED_TRACE(expected.name);
    auto* control = form.centralWidget()->findChild<QWidget*>(expected.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), form.centralWidget());
    EXPECT_EQ(control->geometry(), expected.rect);
    // Buttons, labels and check boxes expose "text", while group boxes expose "title". The lookup
    // falls back to the title when the text property is invalid.
    const QVariant text = control->property("text").isValid() ? control->property("text")
                                                              : control->property("title");
    EXPECT_EQ(text.toString(), Utf8(expected.text));
    // A zero in the table means the control inherits the window's font, which is 16 pixels, as the
    // last check of this test shows.
    const int size = expected.pixelSize != 0 ? expected.pixelSize : 16;
    EXPECT_EQ(control->font().pixelSize(), size);
    EXPECT_EQ(control->font().bold(), expected.bold);
    // The family is checked on every control, including those that only inherit the window's font.
    EXPECT_EQ(control->font().family(), Utf8("ＦＡ ぽぽる"));
  }
  EXPECT_EQ(form.centralWidget()->size(), QSize(632, 426));
  EXPECT_EQ(form.font().pixelSize(), 16);
}

TEST_F(MainForm, WindowKeepsItsFixedSizeBelowTheMenuBar) {
  TForm_Main form;
  form.show();
  // Events are pumped until the window is visible. The test stops here if that never happens.
  ASSERT_TRUE(testing_support::ProcessEventsUntil([&] { return form.isVisible(); }));
  // Equal minimum and maximum sizes mean the user cannot resize the window. Even an explicit
  // resize to 900×700 leaves the central area at 632×426.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.centralWidget()->size(), QSize(632, 426));
  // The central widget starts right below the menu bar, so the menu bar takes none of the designed
  // area.
  EXPECT_EQ(form.centralWidget()->y(), form.menuBar()->height());
  form.resize(900, 700);
  EXPECT_EQ(form.centralWidget()->size(), QSize(632, 426));
}

TEST_F(MainForm, RadioGroupsAndLevelHoldTheirItemsAndDesignValues) {
  TForm_Main form;
  const std::vector<const char*> fileItems = {"ファイルをダイアログから直接指定する。",
                                              "指定した1ディレクトリだけからファイルを探す。",
                                              "指定したディレクトリ下を全て洗って探し出す。"};
  const std::vector<const char*> backUpItems = {
      "バックアップをとらずそのまま上書きする。", "元ファイルの拡張子を*.bakにして残す。",
      "減質後は元のファイル名に(New)を加える。", "隣にOldディレクトリを作って同名で残す。",
      "減質後の方を隣のNewディレクトリに保存。"};
  // Both groups get the same checks. The item count is asserted first, so ItemCaption is never
  // called for an index past the last item.
  for (const auto& [group, items] :
       {std::pair{&form.radioGroupFile(), fileItems}, {&form.radioGroupBackUp(), backUpItems}}) {
    ASSERT_EQ(group->Count(), static_cast<int>(items.size()));
    for (int i = 0; i < group->Count(); ++i) EXPECT_EQ(group->ItemCaption(i), Utf8(items[i]));
  }
  // Design defaults: the second file method (index 1), the fifth backup mode (index 4), and a
  // level slider at 2 on a 0..7 scale, which has eight positions.
  EXPECT_EQ(form.radioGroupFile().ItemIndex(), 1);
  EXPECT_EQ(form.radioGroupBackUp().ItemIndex(), 4);
  const auto& level = Child<QSlider>(form, "TrackBar");
  EXPECT_EQ(level.minimum(), 0);
  EXPECT_EQ(level.maximum(), 7);
  EXPECT_EQ(level.pageStep(), 1);
  EXPECT_EQ(level.tickInterval(), 1);
  EXPECT_EQ(level.tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(level.value(), 2);
  // The list keeps its own case-blind order; Qt's own sorting would compare case.
  EXPECT_FALSE(Child<QListWidget>(form, "ListBox").isSortingEnabled());
  EXPECT_EQ(Child<QListWidget>(form, "ListBox").selectionMode(),
            QAbstractItemView::ExtendedSelection);
}

TEST_F(MainForm, RadioGroupIndexIsHeldWithinItsRange) {
  TForm_Main form;
  auto& group = form.radioGroupFile();
  // SetItemIndex clamps its argument. Anything below -1 is held as -1 (no item chosen), and
  // anything past the last index is held as the last one. With three items, 6 becomes 2 and -5
  // becomes -1.
  for (const auto& [given, held] : {std::pair{-5, -1}, {-1, -1}, {0, 0}, {2, 2}, {6, 2}}) {
    SCOPED_TRACE(given);
    group.SetItemIndex(given);
    EXPECT_EQ(group.ItemIndex(), held);
  }
}

TEST_F(MainForm, TabOrderFollowsTheDesign) {
  TForm_Main form;
  form.show();
  const std::vector<QString> expected = {"ListBox",          "RadioGroup_File",   "TrackBar",
                                         "CheckBox_Delete",  "RadioGroup_BackUp", "Button_Data",
                                         "Button_Clear",     "Button_Info",       "Button_Play",
                                         "Button_TestPlay",  "Button_ExeZop",     "CheckBox_Front",
                                         "Button_SelectAll", "Button_ExeCut"};
  // Walk the focus chain from the list; a radio button stands for its group.
  std::vector<QString> order;
  QWidget* const list = &Child<QListWidget>(form, "ListBox");
  QWidget* widget = list;
  // The focus chain is circular, so the walk stops when it comes back to the list. Widgets without
  // tab focus are skipped. A group's radio buttons follow each other in the chain and collapse
  // into one entry, because each name is compared with the last one recorded.
  do {
    if (widget->focusPolicy() & Qt::TabFocus) {
      QString name = qobject_cast<QRadioButton*>(widget) ? widget->parentWidget()->objectName()
                                                         : widget->objectName();
      if (order.empty() || order.back() != name) order.push_back(name);
    }
    widget = widget->nextInFocusChain();
  } while (widget != list);
  // Only as many entries as the design lists are compared, so focusable widgets that come after
  // them are cut off. A shorter chain stays short and fails the comparison.
  order.resize(std::min(order.size(), expected.size()));
  EXPECT_EQ(order, expected);
}

TEST_F(MainForm, MainMenuHoldsEveryItemInOrder) {
  TForm_Main form;
  const auto tops = form.menuBar()->actions();
  // Five top-level entries. The fifth runs a command directly rather than opening a submenu.
  ASSERT_EQ(tops.size(), 5);
  const char* titles[] = {"ファイル", "編集", "試聴･実行", "設定", "ヘルプ"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tops[i]->text(), Utf8(titles[i]));
  EXPECT_EQ(tops[4]->menu(), nullptr);  // "ヘルプ" is a command of its own
  ExpectItems(tops[0]->menu()->actions(),
              {{"MainManu_AddFiles", "手動で選択してリストへ追加(&1)", "F1"},
               {"MainManu_AddDir", "1ディレクトリごと追加(&2)", "F2"},
               {"MainManu_AddDirs", "ディレクトリ下全て検索追加(&3)", "F3"},
               {"MainMenu_Property", "プロパティ(&R)", "Ctrl+R"}});
  ExpectItems(tops[1]->menu()->actions(), {{"MainMenu_Delete", "削除(&D)", "Del"},
                                           {"MainMenu_Init", "初期化(&I)", "Ctrl+I"},
                                           {"MainMenu_Select", "全て選択(&A)", "Ctrl+A"},
                                           {"MainManu_Copy", "コピー(&C)", "Ctrl+C"},
                                           {"MainMenu_Paste", "貼り付け(&V)", "Ctrl+V"}});
  // Both the Stop and ExeCut items show Ctrl+S. The next test requires that only Stop owns that
  // key, so ShownKey reads ExeCut's key from its caption text.
  ExpectItems(tops[2]->menu()->actions(),
              {{"MainMenu_Play", "通常再生(&P)", "Ctrl+P"},
               {"MainMenu_Test", "減質後ファイルの視聴(&M)", "Ctrl+M"},
               {"MainMenu_Stop", "再生を停止(&S)", "Ctrl+S"},
               {"MainMenu_ExeZop", "選択ファイルの減質を実行(&E)", "Ctrl+E"},
               {"MainMenu_ExeZopAl", "全選択して一括減質を実行(&X)", "Ctrl+Alt+E"},
               {"MainMenu_ExeCut", "選択ファイルの無音削除を実行(&S)", "Ctrl+S"},
               {"MainMenu_ExeCutAl", "全選択して無音削除を実行(&Z)", "Ctrl+Z"}});
  ExpectItems(tops[3]->menu()->actions(), {{"MainManu_Font", "リストのフォント変更(&F)", "Ctrl+F"},
                                           {"MainMenu_DelDone", "処理正常終了時に削除", ""},
                                           {"MainMenu_Front", "常に最前面に表示", ""}});
  EXPECT_TRUE(Child<QAction>(form, "MainMenu_DelDone").isCheckable());
  EXPECT_TRUE(Child<QAction>(form, "MainMenu_Front").isCheckable());
  // A QMenu draws its default action in bold. Each of these two submenus has one.
  EXPECT_EQ(Child<QMenu>(form, "MainMenu_List").defaultAction(),
            &Child<QAction>(form, "MainManu_AddDir"));
  EXPECT_EQ(Child<QMenu>(form, "MainMenu_PCM").defaultAction(),
            &Child<QAction>(form, "MainMenu_Test"));
}

TEST_F(MainForm, PopupMenuHoldsEveryItemInOrder) {
  TForm_Main form;
  // The popup repeats many keys from the main menu. The next test requires that each key has only
  // one real owner.
  ExpectItems(form.popupMenu().actions(),
              {{"PopupMenu_Play", "通常再生(&P)", "Ctrl+P"},
               {"PopupMenu_Test", "減質後ファイルの視聴(&M)", "Ctrl+M"},
               {"PopupMenu_Stop", "再生を停止(&H)", "Ctrl+S"},
               {"PopupMenu_ExeZop", "選択部分の減質を実行(&E)", "Ctrl+E"},
               {"PopupMenu_ExeZopAl", "全選択して一括減質を実行(&X)", "Ctrl+Alt+E"},
               {"PopupMenu_ExeCut", "選択ファイルの無音削除を実行(&S)", "Ctrl+S"},
               {"PopupMenu_ExeCutAl", "全選択して無音削除を実行(&Z)", "Ctrl+Z"},
               {"PopupMenu_Delete", "削除(&D)", "Del"},
               {"PopupMenu_Select", "リスト内のファイルを全て選択(&A)", "Ctrl+A"},
               {"PopupMenu_Init", "リストを初期化(&I)", "Ctrl+I"},
               {"PopupMenu_Property", "プロパティ(&R)", "Ctrl+R"},
               {"PopupMenu_AddFiles", "手動でファイルを選択して追加(&1)", "F1"},
               {"PopupMenu_AddDir", "1ディレクトリごと追加(&2)", "F2"},
               {"PopupMenu_AddDirs", "ディレクトリ下全て検索追加(&3)", "F3"},
               {"PopupMenu_Font", "リストのフォントを変更(&F)", "Ctrl+F"},
               {"PopupMenu_Copy", "コピー(&C)", "Ctrl+C"},
               {"PopupMenu_Paste", "貼り付け(&V)", "Ctrl+V"},
               {"PopupMenu_Info", "プログラム情報(&L)", "Ctrl+L"}});
  // The popup's default item is the batch reduction over the whole list.
  EXPECT_EQ(form.popupMenu().defaultAction(), &Child<QAction>(form, "PopupMenu_ExeZopAl"));
}

TEST_F(MainForm, EveryKeyBelongsToExactlyOneActionOfTheWindow) {
  TForm_Main form;
  std::map<QString, QStringList> owners;
  // Groups every action with a real shortcut under its portable key text. More than one owner
  // would make Qt find the key ambiguous and trigger neither action.
  for (auto* action : form.findChildren<QAction*>()) {
    if (!action->shortcut().isEmpty())
      owners[action->shortcut().toString()] += action->objectName();
  }
  for (const auto& [key, names] : owners) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_EQ(names.size(), 1) << names.join(u',').toStdString();
  }
  // Every key shown anywhere still works.
  for (auto* action : form.findChildren<QAction*>()) {
    const QString shown = ShownKey(action);
    if (!shown.isEmpty()) {
      EXPECT_TRUE(owners.contains(shown)) << shown.toStdString();
    }
  }
  // Ctrl+S belongs to Stop alone, even though the ExeCut items show it too.
  EXPECT_EQ(owners[QStringLiteral("Ctrl+S")], QStringList{QStringLiteral("MainMenu_Stop")});
}

TEST_F(MainForm, KeysReachTheirCommandsAndCtrlSAlwaysStops) {
  TForm_Main form;
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(testing_support::ProcessEventsUntil([&] { return form.isActiveWindow(); }));
  std::multiset<QString> triggered;
  // Records every action's trigger by object name. The multiset also catches a single key press
  // that fires the same action twice.
  for (auto* action : form.findChildren<QAction*>()) {
    QObject::connect(action, &QAction::triggered, &form,
                     [&triggered, action] { triggered.insert(action->objectName()); });
  }
  struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* runs;
  };
  // Keys whose commands open no dialog on an empty list.
  const Press presses[] = {{Qt::Key_S, Qt::ControlModifier, "MainMenu_Stop"},
                           {Qt::Key_L, Qt::ControlModifier, "PopupMenu_Info"}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.runs);
    triggered.clear();
    player.calls.clear();
    // The key goes through Qt's shortcut path, which is expected to report it as taken. After
    // that, exactly one trigger must be recorded, and it must come from the owning action.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(&form, 0, press.key, press.modifiers));
    EXPECT_EQ(triggered, std::multiset<QString>{QString::fromUtf8(press.runs)});
  }
  triggered.clear();
  player.calls.clear();
  // A second Ctrl+S is checked at the player's end: exactly one Stop call, and no confirmation
  // asked of the user.
  ASSERT_TRUE(qt_sendShortcutOverrideEvent(&form, 0, Qt::Key_S, Qt::ControlModifier));
  ASSERT_EQ(player.calls.size(), 1u);
  EXPECT_EQ(player.calls[0].kind, testing_support::RecordingSoundPlayer::Kind::Stop);
  EXPECT_TRUE(desktop.confirmations.empty());
}

TEST_F(MainForm, FrontOptionAndItsMenuMarkStayInStep) {
  TForm_Main form;
  auto& box = Child<QCheckBox>(form, "CheckBox_Front");
  auto& mark = Child<QAction>(form, "MainMenu_Front");
  auto& options = Child<QMenu>(form, "MainMenu_Option");
  box.click();
  // Clicking the box asks the desktop once to keep this window on top.
  ASSERT_EQ(desktop.stayOnTop.size(), 1u);
  EXPECT_TRUE(desktop.stayOnTop.back().onTop);
  EXPECT_EQ(desktop.stayOnTop.back().window, &form);
  EXPECT_FALSE(mark.isChecked());  // the mark catches up when the menu opens
  // Emitting aboutToShow stands in for opening the options menu, which is where the marks are
  // refreshed from the boxes.
  emit options.aboutToShow();
  EXPECT_TRUE(mark.isChecked());
  // Triggering the checkable mark turns it off. That clears the box and makes a second desktop
  // request, this one to drop the on-top state.
  mark.trigger();
  EXPECT_FALSE(mark.isChecked());
  EXPECT_FALSE(box.isChecked());
  ASSERT_EQ(desktop.stayOnTop.size(), 2u);
  EXPECT_FALSE(desktop.stayOnTop.back().onTop);
}

TEST_F(MainForm, DeleteDoneOptionAndItsMenuMarkStayInStep) {
  TForm_Main form;
  auto& box = Child<QCheckBox>(form, "CheckBox_Delete");
  auto& mark = Child<QAction>(form, "MainMenu_DelDone");
  auto& options = Child<QMenu>(form, "MainMenu_Option");
  box.setChecked(true);
  emit options.aboutToShow();
  EXPECT_TRUE(mark.isChecked());
  // Unchecking the box leaves the mark stale until the options menu opens again. Triggering the
  // mark then sets the box.
  box.setChecked(false);
  EXPECT_TRUE(mark.isChecked());
  emit options.aboutToShow();
  EXPECT_FALSE(mark.isChecked());
  mark.trigger();
  EXPECT_TRUE(box.isChecked());
  // This option never asks the desktop for on-top changes.
  EXPECT_TRUE(desktop.stayOnTop.empty());
}

TEST_F(MainForm, RightClickAnywhereOpensThePopupMenu) {
  TForm_Main form;
  form.show();
  // Covers the list's viewport, a button and the bare central area. A context-menu event on any of
  // them must bring up the popup.
  for (QWidget* target : {Child<QListWidget>(form, "ListBox").viewport(),
                          static_cast<QWidget*>(&Child<QPushButton>(form, "Button_Data")),
                          static_cast<QWidget*>(form.centralWidget())}) {
    SCOPED_TRACE(target->objectName().toStdString());
    bool shown = false;
    // The timer is queued before the event. It can only run while the popup's own event loop is
    // open, so shown is true only if the popup blocks inside sendEvent. Closing the menu lets
    // sendEvent return.
    QTimer::singleShot(0, &form, [&] {
      shown = form.popupMenu().isVisible();
      form.popupMenu().close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &click);
    EXPECT_TRUE(shown);
  }
}

TEST_F(MainForm, StartUpSetsTheCaptionAndTheProgramFiles) {
  auto form = CreateForm();
  EXPECT_EQ(form->windowTitle(), Utf8("「DER Eduvodaza」version 1.11 (2001-3/18)"));
  const auto& state = programState();
  // BaseDir is the current folder with a trailing slash. Each program file is that folder plus the
  // test executable's name with its extension changed.
  EXPECT_EQ(state.BaseDir, dir.path() + "/");
  EXPECT_EQ(state.IniFileName, ProgramFile(".ini"));
  EXPECT_EQ(state.ListFileName, ProgramFile(".lst"));
  EXPECT_EQ(state.ZopLogFileName, ProgramFile(".zpl"));
  EXPECT_EQ(state.CutLogFileName, ProgramFile(".csl"));
  // The window accepts drops once its start-up handler has run.
  EXPECT_TRUE(form->acceptDrops());
}

TEST(ProgramFileNames, FollowTheStartFolderAndTheProgramName) {
  struct Case {
    const char* currentDir;
    const char* program;
    const char* baseDir;
    const char* ini;
  };
  // SetProgramFileNames is given the folder and the program name directly. Backslashes become
  // slashes, and one trailing slash is added, so the root stays "/". Only the last extension of
  // the program name is replaced: "EDUVODAZA.EXE" gives "EDUVODAZA.ini" and "prog.v2.bin" gives
  // "prog.v2.ini". A dot in the folder name, as in "/a.b", is left alone.
  const Case cases[] = {
      {"/home/user/wav", "eduvodaza", "/home/user/wav/", "/home/user/wav/eduvodaza.ini"},
      {"C:\\Tools", "EDUVODAZA.EXE", "C:/Tools/", "C:/Tools/EDUVODAZA.ini"},
      {"/", "eduvodaza", "/", "/eduvodaza.ini"},
      {"/a.b", "prog.v2.bin", "/a.b/", "/a.b/prog.v2.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currentDir);
    ProgramState state;
    SetProgramFileNames(state, c.currentDir, c.program);
    EXPECT_EQ(state.BaseDir, c.baseDir);
    EXPECT_EQ(state.IniFileName, c.ini);
    EXPECT_EQ(state.ListFileName, ChangeFileExt(c.ini, ".lst"));
    EXPECT_EQ(state.ZopLogFileName, ChangeFileExt(c.ini, ".zpl"));
    EXPECT_EQ(state.CutLogFileName, ChangeFileExt(c.ini, ".csl"));
  }
  // ChangeFileExt appends the extension when the last path part has no extension of its own. A
  // leading dot is not taken as an extension, so ".hidden" becomes ".hidden.txt".
  EXPECT_EQ(ChangeFileExt("/dir.d/name", ".txt"), "/dir.d/name.txt");
  EXPECT_EQ(ChangeFileExt("/dir/.hidden", ".txt"), "/dir/.hidden.txt");
}

// --- hints

TEST_F(MainForm, EveryControlCarriesItsHint) {
  auto form = CreateForm();
  // The hint texts mark line breaks with carriage returns, but the window's tooltips use newlines,
  // so each \r in the expected text becomes \n.
  const auto lines = [](const char* text) { return Utf8(text).replace(u'\r', u'\n'); };
  const std::pair<const char*, const char*> hints[] = {
      {"Button_Data", "指定した選択方法に基づいてファイルをリストに追加します。"},
      {"Button_Clear", "ファイルリストボックスを空っぽに初期化します。"},
      {"Button_SelectAll", "リストに登録されたファイルを全て選択します。"},
      {"Button_Play", "選択した1つのファイルを普通に再生します。"},
      {"Button_Info", "音声の再生を停止します。"},
      {"Button_TestPlay", "選択した1つのファイルを減質したらどの位の音質になるのか試聴できます。"},
      {"Button_ExeZop",
       "リストの選択されたファイルに減質を実行します。バックアップ設定等は大丈夫ですか？"},
      {"RadioGroup_BackUp", "減質/完全無音部分カットする際のバックアップのとり方を選んで下さい。"},
      {"CheckBox_Front", "常に最全面に配置できるのでファイルやディレクトリのドロップ時にどうぞ。"},
      {"ListBox",
       "減質/無音カットしたいファイルをこのリストに追加して下さい。\r追加するには下の「追加」ボタ"
       "ンか、右クリックメニューより\r追加して下さい。エクスプローラ等からのドロップでもOKです。\r"
       "そしてバックアップの設定(や減質レベルを設定)して、対象範囲を\r選択し「減質を実行」か「無"
       "音部分削除」ボタンを押して下さい。\r\rなお、このプログラムはメインメニューや右クリックメ"
       "ニューや\rメニューの各項目に割り振られたショートカットキーを押す事で、\r大体全部の動作を"
       "できるようにしてあります。(Ctrl + ? 等です)"},
      {"RadioGroup_File",
       "ここでファイルの検索方法を指定します。一番下の\r「指定したディレクトリ下を全て洗って探し"
       "出す。」\rにすると、場合によっては処理が終わらない程長い時間が\rかかってしまう可能性があり"
       "ますので、上の方の階層の\rディレクトリを選択する際には注意してください。"},
      {"Label_Level",
       "Zopimize減質レベルを8段階のトラックバーから選んで下さい。\r(一番左が最弱のLv1、一番右が最"
       "強のLv8、標準はLv3です)\r\rレベルが高いとより圧縮しやすいように減質しますが、\rその分音質"
       "は落ちます。推奨レベルはLv2～4です。"},
      {"CheckBox_Delete",
       "ここにチェックをつけておくと、減質/無音部分カットが\r正常に終了したらそのファイルはリストか"
       "ら消去されます。"},
      {"Button_ExeCut",
       "選択されたファイルの先頭と末尾の完全無音部分を削除します。\rバックアップ設定等は大丈夫です"
       "か？(CD-DAやMP3からのWave推奨)"},
  };
  for (const auto& [name, text] : hints) {
    SCOPED_TRACE(name);
    auto* control = form->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->toolTip(), lines(text));
  }
  // The two end labels and the slider carry the same hint as the level label.
  for (const char* copy : {"Label_Weak", "Label_Strong", "TrackBar"}) {
    EXPECT_EQ(form->findChild<QWidget*>(copy)->toolTip(),
              Child<QLabel>(*form, "Label_Level").toolTip())
        << copy;
  }
  // The window itself has no tooltip, so resting over empty space shows none.
  EXPECT_TRUE(form->toolTip().isEmpty());
}

TEST_F(MainForm, RadioButtonsShowTheirGroupsHint) {
  auto form = CreateForm();
  form->show();
  for (auto* group : {&Child<QGroupBox>(*form, "RadioGroup_File"),
                      &Child<QGroupBox>(*form, "RadioGroup_BackUp")}) {
    for (auto* button : group->findChildren<QRadioButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      // Radio buttons have no tooltip of their own. A ToolTip help event sent to one must still
      // show its group's tooltip text, and the tip is hidden again before the next button.
      EXPECT_TRUE(button->toolTip().isEmpty());
      QHelpEvent rest(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(button, &rest);
      EXPECT_EQ(QToolTip::text(), group->toolTip());
      QToolTip::hideText();
    }
  }
}

TEST_F(MainForm, HintTimingAppliesToTheWholeApplication) {
  auto form = CreateForm();
  // The wake-up delay is set on the application style, while the display duration is set on each
  // control. A second call replaces the first: 500/3000 becomes 1000/5000.
  ApplyHintTiming(form.get(), 500, 3000);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
  EXPECT_EQ(Child<QListWidget>(*form, "ListBox").toolTipDuration(), 3000);
  EXPECT_EQ(Child<QPushButton>(*form, "Button_ExeCut").toolTipDuration(), 3000);
  ApplyHintTiming(form.get(), 1000, 5000);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
  EXPECT_EQ(Child<QSlider>(*form, "TrackBar").toolTipDuration(), 5000);
}

// --- errors that no handler catches

// An object whose event handler fails the way a faulty command would.
class FaultyHandler : public QObject {
 public:
  bool event(QEvent* event) override {
    // Only QEvent::User throws. The exception leaves event dispatch through sendEvent, and every
    // other event takes the normal route.
    if (event->type() == QEvent::User) throw std::runtime_error("handler failed");
    return QObject::event(event);
  }
};

// The application object of the program, started in a death test's child process with
// a desktop that prints instead of opening boxes.
TApplication& StartProgramObject() {
  // The desktop is static, so it outlives this function. The application object is created with
  // new and never deleted, so it stays alive in the child until the process ends.
  static PrintingDesktop printing;
  platform::SetDesktop(&printing);
  // Qt requires argc and argv to stay valid for as long as the application object exists, so both
  // are static.
  static int argc = 1;
  static char name[] = "eduvodaza";
  static char* argv[] = {name, nullptr};
  return *new TApplication(argc, argv);
}

void RaiseInAHandler() {
  StartProgramObject();
  FaultyHandler handler;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&handler, &event);
  // This line is reached only if the escaped exception did not end the process. Exiting with code
  // 0 would then fail the expectation of code 1.
  std::exit(0);
}

void RaiseInAButtonCommand(const std::string& folder) {
  StartProgramObject();
  // Switching to the parent's folder means any settings or list file written at shut-down would
  // land where the parent looks for them.
  QDir::setCurrent(QString::fromStdString(folder));
  TForm_Main form;
  form.FormCreate();
  form.show();
  auto& button = Child<QPushButton>(form, "Button_Data");
  QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("boom"); });
  const QPointF centre = QRectF(button.rect()).center();
  // A press with the left button held, followed by a release with none held, makes a real click
  // through the button's mouse handling. clicked, and with it the throwing slot, then runs inside
  // event delivery.
  QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &press);
  QApplication::sendEvent(&button, &release);
  // Closing the window and exiting with 0 only happen if the exception did not end the program.
  form.close();
  std::exit(0);
}

TEST(AppException, AnErrorEscapingAHandlerBeepsTellsAndEndsTheProgram) {
  // The threadsafe style starts the test binary again for the child, which reruns the test body up
  // to the death statement. The child's stderr must end with a beep line followed by a box line
  // carrying the caption and message. Brackets and dots are escaped because the pattern is a
  // regular expression.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RaiseInAHandler(), testing::ExitedWithCode(1),
              "beep\nbox \\[「DER Eduvodaza」\\] Exception error occured\\.\\.\n$");
}

TEST(AppException, AnErrorInAButtonCommandEndsTheProgramWithoutShutDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process runs this body again; it must use the parent's folder.
  constexpr char kFolderVariable[] = "EDUVODAZA_TEST_SHUTDOWN_FOLDER";
  std::optional<testing_support::TempDir> dir;
  // The parent creates the folder and publishes its path in the environment. The rerun child finds
  // the variable already set, so it uses the same folder and creates none of its own.
  if (std::getenv(kFolderVariable) == nullptr) {
    dir.emplace();
    setenv(kFolderVariable, dir->path().c_str(), 1);
  }
  const std::string folder = std::getenv(kFolderVariable);
  EXPECT_EXIT(RaiseInAButtonCommand(folder), testing::ExitedWithCode(1), "Exception error occured");
  // Cleared in the parent, so a later run of this test starts with a fresh folder.
  unsetenv(kFolderVariable);
  // The shut-down steps did not run: neither settings nor list were written.
  EXPECT_TRUE(QDir(QString::fromStdString(folder)).entryList(QDir::Files).isEmpty());
}

}  // namespace
