// Placeholder until the settings and list files are wired in.
#include "ui/main_form.h"
void TForm_Main::LoadAndApplySettings(const std::string&) {}
void TForm_Main::SaveSettingsOrSay(const std::string&) const {}
void TForm_Main::ReadListFile() {}
void TForm_Main::WriteListFile() {}
