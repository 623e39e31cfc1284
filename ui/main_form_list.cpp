// Placeholder until the list commands land (owned by the list helper).
#include "ui/main_form.h"

#include <QDragEnterEvent>
#include <QDropEvent>

void TForm_Main::CheckList() {}
void TForm_Main::Button_DataClick() {}
void TForm_Main::PopupMenu_AddFilesClick() {}
void TForm_Main::PopupMenu_AddDirClick(int) {}
void TForm_Main::PopupMenu_DeleteClick() {}
void TForm_Main::PopupMenu_InitClick() {}
void TForm_Main::PopupMenu_SelectClick() {}
void TForm_Main::PopupMenu_CopyClick() {}
void TForm_Main::PopupMenu_PasteClick() {}
void TForm_Main::PopupMenu_FontClick() {}
void TForm_Main::ListBoxClick() {}
void TForm_Main::WMDropFiles(const QStringList&) {}
void TForm_Main::dragEnterEvent(QDragEnterEvent*) {}
void TForm_Main::dropEvent(QDropEvent*) {}
