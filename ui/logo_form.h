#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

namespace Ui {
class TForm_Logo;
}

// Waits `milliseconds` while the application keeps handling its events (when
// `processMessages`); zero or a negative time returns at once.
void BusyWait(std::int32_t milliseconds, bool processMessages);

// One window serves as the splash at start-up and as the about box on request.
// As the splash it is disabled and cannot be closed; as the about box a double click
// anywhere in it, or its close button, closes it.
class TForm_Logo : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Logo(QWidget* parent = nullptr);
  ~TForm_Logo() override;

  Ui::TForm_Logo& form() { return *ui_; }

  // Program name, version, guide file, contact lines, date and physical memory,
  // each line ended by CR LF.
  [[nodiscard]] QString GetInformation() const;
  // The splash step of start-up: shows the splash for LogoTime, then applies the saved
  // always-on-top choice to the main window.
  void FormCreate();
  // Centres, grows to the about height, gains its close button, and shows modally.
  void ShowAbout();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void FormShow();

  std::unique_ptr<Ui::TForm_Logo> ui_;
};

// The splash and about window, created at start-up; nullptr before it exists.
TForm_Logo* Form_Logo();
