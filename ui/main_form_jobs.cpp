// Placeholder until the batch commands land (owned by the jobs helper).
#include "ui/main_form.h"

void TForm_Main::PopupMenu_ExeZopClick() {}
void TForm_Main::PopupMenu_ExeCutClick() {}
void TForm_Main::ExecuteZop_All() {}
void TForm_Main::ExecuteCut_All() {}
bool TForm_Main::JobRunning() const { return false; }
