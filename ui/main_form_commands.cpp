// Wiring of the buttons, menus and keys to the window's handlers.
#include <QKeySequence>
#include <QMenu>
#include <set>

#include "ui/main_form.h"
#include "ui_main_form.h"

namespace {

using Handler = void (TForm_Main::*)();

}  // namespace

// Connects every button and menu action to a member handler. Several controls share one handler,
// so a button, its pop-up item and its main-menu item run the same code.
void TForm_Main::ConnectCommands() {
  auto& f = *ui_;
  const std::pair<QAbstractButton*, Handler> buttons[] = {
      {f.Button_Data, &TForm_Main::Button_DataClick},
      {f.Button_Clear, &TForm_Main::PopupMenu_DeleteClick},
      {f.Button_Info, &TForm_Main::PopupMenu_StopClick},
      {f.Button_Play, &TForm_Main::PopupMenu_PlayClick},
      {f.Button_TestPlay, &TForm_Main::PopupMenu_TestClick},
      {f.Button_ExeZop, &TForm_Main::PopupMenu_ExeZopClick},
      {f.Button_SelectAll, &TForm_Main::PopupMenu_SelectClick},
      {f.Button_ExeCut, &TForm_Main::PopupMenu_ExeCutClick},
  };
  for (const auto& [button, handler] : buttons) {
    // The structured binding is copied into an init-capture so each lambda keeps its own member
    // pointer. The window is the context object, so each connection ends with it.
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = handler] { (this->*handler)(); });
  }
  // Runs whenever the box changes: a click, the menu item or the splash step.
  connect(f.CheckBox_Front, &QCheckBox::toggled, this, &TForm_Main::CheckBox_FrontClick);
  // clicked fires only on a row, never on the empty space below the rows, so CheckList does not
  // run from there.
  connect(f.ListBox, &QListWidget::clicked, this, &TForm_Main::ListBoxClick);
  connect(f.ListBox, &QListWidget::doubleClicked, this, &TForm_Main::ListBoxDblClick);

  // The items that go to ExecuteZop_All and ExecuteCut_All clean the list and select every entry
  // first. The others act on the selection as it stands.
  const std::pair<QAction*, Handler> actions[] = {
      {f.PopupMenu_Play, &TForm_Main::PopupMenu_PlayClick},
      {f.PopupMenu_Test, &TForm_Main::PopupMenu_TestClick},
      {f.PopupMenu_Stop, &TForm_Main::PopupMenu_StopClick},
      {f.PopupMenu_ExeZop, &TForm_Main::PopupMenu_ExeZopClick},
      {f.PopupMenu_ExeZopAl, &TForm_Main::ExecuteZop_All},
      {f.PopupMenu_ExeCut, &TForm_Main::PopupMenu_ExeCutClick},
      {f.PopupMenu_ExeCutAl, &TForm_Main::ExecuteCut_All},
      {f.PopupMenu_Delete, &TForm_Main::PopupMenu_DeleteClick},
      {f.PopupMenu_Select, &TForm_Main::PopupMenu_SelectClick},
      {f.PopupMenu_Init, &TForm_Main::PopupMenu_InitClick},
      {f.PopupMenu_Property, &TForm_Main::PopupMenu_PropertyClick},
      {f.PopupMenu_AddFiles, &TForm_Main::PopupMenu_AddFilesClick},
      {f.PopupMenu_Font, &TForm_Main::PopupMenu_FontClick},
      {f.PopupMenu_Copy, &TForm_Main::PopupMenu_CopyClick},
      {f.PopupMenu_Paste, &TForm_Main::PopupMenu_PasteClick},
      {f.PopupMenu_Info, &TForm_Main::PopupMenu_InfoClick},
      {f.MainManu_AddFiles, &TForm_Main::PopupMenu_AddFilesClick},
      {f.MainMenu_Property, &TForm_Main::PopupMenu_PropertyClick},
      {f.MainMenu_Delete, &TForm_Main::PopupMenu_DeleteClick},
      {f.MainMenu_Init, &TForm_Main::PopupMenu_InitClick},
      {f.MainMenu_Select, &TForm_Main::PopupMenu_SelectClick},
      {f.MainManu_Copy, &TForm_Main::PopupMenu_CopyClick},
      {f.MainMenu_Paste, &TForm_Main::PopupMenu_PasteClick},
      {f.MainMenu_Play, &TForm_Main::PopupMenu_PlayClick},
      {f.MainMenu_Test, &TForm_Main::PopupMenu_TestClick},
      {f.MainMenu_Stop, &TForm_Main::PopupMenu_StopClick},
      {f.MainMenu_ExeZop, &TForm_Main::PopupMenu_ExeZopClick},
      {f.MainMenu_ExeZopAl, &TForm_Main::ExecuteZop_All},
      {f.MainMenu_ExeCut, &TForm_Main::PopupMenu_ExeCutClick},
      {f.MainMenu_ExeCutAl, &TForm_Main::ExecuteCut_All},
      {f.MainManu_Font, &TForm_Main::PopupMenu_FontClick},
      {f.MainMenu_DelDone, &TForm_Main::MainMenu_DelDoneClick},
      {f.MainMenu_Front, &TForm_Main::MainMenu_FrontClick},
      {f.MainMenu_Help, &TForm_Main::PopupMenu_InfoClick},
  };
  for (const auto& [action, handler] : actions) {
    connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
  }
  // The two folder commands tell one handler which search they want.
  for (const auto& [action, tag] : {std::pair{f.PopupMenu_AddDir, 1},
                                    {f.PopupMenu_AddDirs, 2},
                                    {f.MainManu_AddDir, 1},
                                    {f.MainManu_AddDirs, 2}}) {
    // The tag is copied into each lambda. PopupMenu_AddDirClick sets it as the file group's item
    // for as long as the folder browser is open, then restores the old choice.
    connect(action, &QAction::triggered, this, [this, tag = tag] { PopupMenu_AddDirClick(tag); });
  }
  // Bound to aboutToShow, not to a click, so the marks are copied before the menu is drawn each
  // time it opens.
  connect(f.MainMenu_Option, &QMenu::aboutToShow, this, &TForm_Main::MainMenu_OptionClick);
}

void TForm_Main::BuildPopupMenu() {
  auto& f = *ui_;
  // Parented to the window, so Qt deletes the menu along with it; popupMenu_ is only an observing
  // pointer.
  popupMenu_ = new QMenu(this);
  popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
  popupMenu_->addActions({f.PopupMenu_Play, f.PopupMenu_Test, f.PopupMenu_Stop, f.PopupMenu_ExeZop,
                          f.PopupMenu_ExeZopAl, f.PopupMenu_ExeCut, f.PopupMenu_ExeCutAl,
                          f.PopupMenu_Delete, f.PopupMenu_Select, f.PopupMenu_Init,
                          f.PopupMenu_Property, f.PopupMenu_AddFiles, f.PopupMenu_AddDir,
                          f.PopupMenu_AddDirs, f.PopupMenu_Font, f.PopupMenu_Copy,
                          f.PopupMenu_Paste, f.PopupMenu_Info});
  // Default actions are only drawn in bold by the menus; nothing here triggers them.
  popupMenu_->setDefaultAction(f.PopupMenu_ExeZopAl);
  f.MainMenu_List->setDefaultAction(f.MainManu_AddDir);
  f.MainMenu_PCM->setDefaultAction(f.MainMenu_Test);
  // The pop-up menu's keys must work while the menu is closed.
  addActions(popupMenu_->actions());
}

// Several items show the same key (Ctrl+S even on two different commands in each menu).
// Qt ignores a key claimed by two actions, so the first item in menu order, main menu
// first, keeps the key; the others only show it beside their caption.
void TForm_Main::GiveEachKeyOneAction() {
  // Order of the walk: each top-level menu's items in turn (a top-level action with no submenu
  // counts as itself), then the pop-up's items. The main menu therefore wins every clash.
  QList<QAction*> inMenuOrder;
  for (auto* top : ui_->MainMenu->actions()) {
    inMenuOrder += top->menu() ? top->menu()->actions() : QList<QAction*>{top};
  }
  inMenuOrder += popupMenu_->actions();
  std::set<QString> claimed;
  for (auto* action : inMenuOrder) {
    const QKeySequence key = action->shortcut();
    if (key.isEmpty()) continue;
    // PortableText gives one locale-independent string per key, so the same key always collides in
    // the set. insert reports false for the second and every later action with that key.
    if (claimed.insert(key.toString(QKeySequence::PortableText)).second) continue;
    // A tab before the key is where menus show shortcut text, so the dropped key stays visible.
    // For example, a later Ctrl+S item keeps its caption plus a tab and its key, with no working
    // shortcut.
    action->setText(action->text() + u'\t' + key.toString(QKeySequence::NativeText));
    action->setShortcut({});
  }
}
