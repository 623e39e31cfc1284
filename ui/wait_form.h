#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TForm_Wait;
}
class QLabel;
class QProgressBar;

// The progress window shared by the directory searches and the batch jobs. The user
// cannot close it: it goes away when the search or job that showed it ends (close()).
class TForm_Wait : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_Wait(QWidget* parent = nullptr);
  ~TForm_Wait() override;

  QLabel* Label_All() const;
  QLabel* Label_One() const;
  QProgressBar* ProgressBar_All() const;
  QProgressBar* ProgressBar_One() const;

  // The common start of every user: shrink to the overall bar, centre on the screen,
  // set the caption, reset both labels and both bar positions (ranges stay), show.
  void Prepare(const QString& caption);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();

  std::unique_ptr<Ui::TForm_Wait> ui_;
};

// The one progress window, created at start-up; nullptr before it exists.
TForm_Wait* Form_Wait();
