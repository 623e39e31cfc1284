// The settings file and the list file as the main window reads them at start-up and
// writes them at shut-down.
#include <QApplication>
#include <QScreen>
#include <stdexcept>

#include "core/app_settings.h"
#include "core/list_file.h"
#include "platform/desktop.h"
#include "ui/centring.h"
#include "ui/hints.h"
#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui_main_form.h"

namespace {

// The palette role that shows each system colour, in the order of their numbers.
constexpr QPalette::ColorRole kSystemColourRoles[kSystemColourCount] = {
    QPalette::Button,           // scroll bar
    QPalette::Window,           // desktop
    QPalette::Highlight,        // active caption
    QPalette::Mid,              // inactive caption
    QPalette::Window,           // menu
    QPalette::Base,             // window
    QPalette::Shadow,           // window frame
    QPalette::WindowText,       // menu text
    QPalette::Text,             // window text
    QPalette::HighlightedText,  // caption text
    QPalette::Button,           // active border
    QPalette::Button,           // inactive border
    QPalette::Dark,             // application work space
    QPalette::Highlight,        // highlight
    QPalette::HighlightedText,  // highlight text
    QPalette::Button,           // button face
    QPalette::Dark,             // button shadow
    QPalette::PlaceholderText,  // grey text
    QPalette::ButtonText,       // button text
    QPalette::WindowText,       // inactive caption text
    QPalette::Light,            // button highlight
    QPalette::Shadow,           // 3D dark shadow
    QPalette::Midlight,         // 3D light
    QPalette::ToolTipText,      // info text
    QPalette::ToolTipBase,      // info background
};

// The colour a stored value shows, system colours taken from the desktop's `palette`; "no colour"
// and values of no known kind leave the list's own text colour.
QColor ColourOf(std::uint32_t value, const QPalette& palette) {
  const ColourMeaning meaning = MeaningOf(value);
  switch (meaning.kind) {
    case ColourMeaning::Kind::Rgb:
      return QColor(meaning.red, meaning.green, meaning.blue);
    case ColourMeaning::Kind::System:
      return palette.color(kSystemColourRoles[static_cast<int>(meaning.system)]);
    case ColourMeaning::Kind::None:
    case ColourMeaning::Kind::Other:
      break;
  }
  return palette.color(QPalette::Text);
}

std::uint32_t RgbValueOf(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) |
         static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue()) << 16;
}

}  // namespace

void TForm_Main::LoadAndApplySettings(const std::string& fileName) {
  const LoadedSettings loaded = LoadSettings(fileName);
  if (loaded.error) throw std::runtime_error(*loaded.error);
  const AppSettings& settings = loaded.settings;
  auto& f = *ui_;

  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QPoint centred = CentredOrigin(screen, frameGeometry().size());
  move(settings.windowLeft.value_or(centred.x()), settings.windowTop.value_or(centred.y()));

  auto& state = programState();
  state.LastDir = settings.lastDir;
  state.SetFooter = settings.setFooter;
  state.StayFront = settings.stayFront;
  state.ExtensionPatterns = settings.extensionPatterns;
  state.LogoTime = settings.logoTimeMs;
  radioGroupFile_->SetItemIndex(settings.openMethodIndex);
  radioGroupBackUp_->SetItemIndex(settings.backUpMethodIndex);
  f.TrackBar->setValue(settings.levelPosition);
  f.CheckBox_Delete->setChecked(settings.deleteDone);

  QFont font(QString::fromStdString(settings.fontName));
  if (settings.fontSize > 0) font.setPointSize(settings.fontSize);
  font.setBold(settings.fontBold);
  font.setItalic(settings.fontItalic);
  font.setUnderline(settings.fontUnderline);
  font.setStrikeOut(settings.fontStrikeOut);
  f.ListBox->setFont(font);
  listColour_ = settings.fontColour;
  QPalette palette = f.ListBox->palette();
  palette.setColor(QPalette::Text, ColourOf(listColour_, QApplication::palette(f.ListBox)));
  f.ListBox->setPalette(palette);

  ApplyHintTiming(this, settings.beforeHintMs, settings.hintTimeMs);
}

void TForm_Main::SaveSettingsOrSay(const std::string& fileName) {
  const auto& f = *ui_;
  const auto& state = programState();
  AppSettings settings;
  settings.windowLeft = x();
  settings.windowTop = y();
  settings.lastDir = state.LastDir;
  settings.openMethodIndex = radioGroupFile_->ItemIndex();
  settings.backUpMethodIndex = radioGroupBackUp_->ItemIndex();
  settings.levelPosition = f.TrackBar->value();
  settings.deleteDone = f.CheckBox_Delete->isChecked();
  settings.stayFront = f.CheckBox_Front->isChecked();

  const QFont font = f.ListBox->font();
  settings.fontName = font.family().toStdString();
  settings.fontSize = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
  // A colour named after the system keeps its name while the list still shows it.
  const QColor shown = f.ListBox->palette().color(QPalette::Text);
  if (shown != ColourOf(listColour_, QApplication::palette(f.ListBox))) {
    listColour_ = RgbValueOf(shown);
  }
  settings.fontColour = listColour_;
  settings.fontBold = font.bold();
  settings.fontItalic = font.italic();
  settings.fontUnderline = font.underline();
  settings.fontStrikeOut = font.strikeOut();

  if (const auto failure = SaveSettings(fileName, settings, state.BaseDir)) {
    platform::desktop().Beep();
    platform::desktop().ShowMessage(QString::fromStdString(*failure));
  }
}

void TForm_Main::ReadListFile() {
  const std::string& fileName = programState().ListFileName;
  const auto entries = ::ReadListFile(fileName);
  if (!entries) throw std::runtime_error("cannot read " + fileName);
  if (entries->empty()) return;
  QStringList lines;
  for (const auto& entry : *entries) lines << QString::fromStdString(entry);
  ui_->ListBox->clear();
  AddEntries(lines);
  CheckList();
}

void TForm_Main::WriteListFile() {
  const std::string& fileName = programState().ListFileName;
  std::vector<std::string> entries;
  for (int row = 0; row < ui_->ListBox->count(); ++row) {
    entries.push_back(ui_->ListBox->item(row)->text().toStdString());
  }
  if (!SaveListFile(fileName, entries)) throw std::runtime_error("cannot write " + fileName);
}
