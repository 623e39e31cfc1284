// Placeholder until playback lands (owned by the playback helper).
#include "ui/main_form.h"

void TForm_Main::PopupMenu_PlayClick() {}
void TForm_Main::ListBoxDblClick() {}
void TForm_Main::PopupMenu_TestClick() {}
void TForm_Main::PopupMenu_StopClick() {}
void TForm_Main::PopupMenu_PropertyClick() {}
