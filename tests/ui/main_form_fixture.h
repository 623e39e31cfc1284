#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/qt_app.h"
#include "support/recording_sound_player.h"
#include "support/scoped_install.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "ui/main_form.h"
#include "ui/program_state.h"

// A control or item of a window by its name; a missing one fails the test.
template <class T = QWidget>
T& Child(const QObject& root, const char* name) {
  auto* child = root.findChild<T*>(QString::fromUtf8(name));
  if (child == nullptr) throw std::runtime_error(std::string("no child named ") + name);
  return *child;
}

// Runs each test in a fresh current folder with a scripted desktop and a recording
// player, so the window's files (named after this test program) land in that folder.
class MainFormFixture : public ::testing::Test {
 protected:
  MainFormFixture() {
    testing_support::EnsureQApplication();
    QDir::setCurrent(QString::fromStdString(dir.path()));
  }
  ~MainFormFixture() override { QDir::setCurrent(previousDir); }

  // The program's own file with this extension (".ini", ".lst") in the test folder.
  [[nodiscard]] std::string ProgramFile(const std::string& extension) const {
    const auto name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    return ChangeFileExt(dir.path() + "/" + name, extension);
  }

  // A main window after its start-up handler.
  std::unique_ptr<TForm_Main> CreateForm() {
    auto form = std::make_unique<TForm_Main>();
    form->FormCreate();
    return form;
  }

  QString previousDir = QDir::currentPath();
  testing_support::TempDir dir;
  testing_support::ScriptedDesktop desktop;
  testing_support::ScopedDesktop useDesktop{desktop};
  testing_support::RecordingSoundPlayer player;
  testing_support::ScopedSoundPlayer usePlayer{player};
};
