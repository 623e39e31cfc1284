#include "ui/wait_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui_wait_form.h"

namespace {

TForm_Wait* instance = nullptr;

// The layout is drawn in client pixels; the window's outer height on the design desktop
// adds a title bar and borders of this many pixels.
constexpr int kFrameHeight = 31;
// Outer heights: shrunk so that only the overall label and bar show, and the most allowed.
constexpr int kShrunkHeight = 85;
constexpr int kMinHeight = 85;
constexpr int kMaxHeight = 140;
constexpr int kClientWidth = 452;

// Half of a pixel difference, a half going to the even neighbour.
int HalfToEven(int difference) {
  return static_cast<int>(std::nearbyint(difference / 2.0));
}

}  // namespace

TForm_Wait::TForm_Wait(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TForm_Wait>()) {
  ui_->setupUi(this);
  FormCreate();
  if (instance == nullptr) instance = this;
}

TForm_Wait::~TForm_Wait() {
  if (instance == this) instance = nullptr;
}

void TForm_Wait::FormCreate() {
  QFont face(QStringLiteral("ＦＡ ぽぽる"));
  face.setPixelSize(15);
  setFont(face);
  setFixedWidth(kClientWidth);
  setMinimumHeight(kMinHeight - kFrameHeight);
  setMaximumHeight(kMaxHeight - kFrameHeight);
}

QLabel* TForm_Wait::Label_All() const {
  return ui_->Label_All;
}
QLabel* TForm_Wait::Label_One() const {
  return ui_->Label_One;
}
QProgressBar* TForm_Wait::ProgressBar_All() const {
  return ui_->ProgressBar_All;
}
QProgressBar* TForm_Wait::ProgressBar_One() const {
  return ui_->ProgressBar_One;
}

void TForm_Wait::Prepare(const QString& caption) {
  resize(kClientWidth, kShrunkHeight - kFrameHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const int outerWidth = kClientWidth + (frameGeometry().width() - width());
    move(area.x() + HalfToEven(area.width() - outerWidth),
         area.y() + HalfToEven(area.height() - kShrunkHeight));
  }
  setWindowTitle(caption);
  ui_->Label_All->setText(QStringLiteral("全体の進行状況"));
  ui_->Label_One->setText(QStringLiteral("単体の進行状況"));
  ui_->ProgressBar_All->setValue(0);
  ui_->ProgressBar_One->setValue(0);
  show();
}

void TForm_Wait::closeEvent(QCloseEvent* event) {
  // The title bar and the window manager's close key do nothing; the program closes it.
  if (event->spontaneous()) {
    event->ignore();
  } else {
    QWidget::closeEvent(event);
  }
}

TForm_Wait* Form_Wait() {
  return instance;
}
