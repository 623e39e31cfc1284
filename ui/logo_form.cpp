#include "ui/logo_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/system_info.h"
#include "ui/centring.h"
#include "ui/line_breaks.h"
#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui_logo_form.h"
#include "ui_main_form.h"

// The window library is a static library: its pictures must be registered by hand.
static void RegisterPictures() {
  Q_INIT_RESOURCE(resources);
}

namespace {

TForm_Logo* instance = nullptr;

// Client sizes. The window's outer height on the design desktop runs from 320 (the
// splash) to 365 (the about box) with 31 pixels of title bar and borders.
constexpr int kClientWidth = 277;
constexpr int kSplashHeight = 289;
constexpr int kAboutHeight = 365 - 31;

QString ProgramFileName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

}  // namespace

void BusyWait(std::int32_t milliseconds, bool processMessages) {
  if (milliseconds <= 0) return;
  if (!processMessages) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  // Events keep flowing through a local loop until the time is up.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

TForm_Logo::TForm_Logo(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm_Logo>()) {
  RegisterPictures();
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form_Logo"));
  // A dialog frame with a caption but no title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont font(QStringLiteral("ＦＡ ぽぽる"));
  font.setPixelSize(16);
  setFont(font);
  setFixedWidth(kClientWidth);
  setMinimumHeight(kSplashHeight);
  setMaximumHeight(kAboutHeight);
  setEnabled(false);
  if (instance == nullptr) instance = this;
}

TForm_Logo::~TForm_Logo() {
  if (instance == this) instance = nullptr;
}

TForm_Logo* Form_Logo() {
  return instance;
}

QString TForm_Logo::GetInformation() const {
  const auto memory = platform::PhysicalMemory();
  const QString lines[] = {
      QString::fromUtf8(kApplicationTitle) + QStringLiteral("version ") +
          QString::fromUtf8(kProgramVersion),
      {},
      QStringLiteral("詳細は付属の「") +
          QString::fromStdString(ChangeFileExt(ProgramFileName().toStdString(), ".txt")) +
          QStringLiteral("」にて"),
      {},
      QStringLiteral("作者 : eduvodaza プロジェクト"),
      QStringLiteral("e-mail : 連絡先は README.md をご覧下さい"),
      QStringLiteral("web : README.md (ソースに同梱)"),
      {},
      QString(20, u' ') + QString::fromUtf8(kReleaseDate),
      {},
      QStringLiteral("総物理メモリ : %1 bytes").arg(memory.totalPhysical),
      QStringLiteral("空物理メモリ : %1 bytes").arg(memory.availablePhysical),
      {},
  };
  QString text;
  for (const auto& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

void TForm_Logo::FormCreate() {
  ui_->Label_Info->setText(WithQtLineBreaks(GetInformation()));
  ui_->Label_Info->adjustSize();
  const auto& state = programState();
  TForm_Main* main = Form_Main();
  if (state.LogoTime != 0) {
    if (main) main->hide();
    show();
    BusyWait(state.LogoTime, true);
    hide();
    if (main) main->show();
  }
  // Ticking the box runs the always-on-top handler when this changes it.
  if (main) main->form().CheckBox_Front->setChecked(state.StayFront);
}

void TForm_Logo::ShowAbout() {
  const QSize outer = frameGeometry().size();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  move(CentredOrigin(screen.size(), outer));
  resize(kClientWidth, kAboutHeight);
  setWindowFlag(Qt::WindowSystemMenuHint, true);
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  setEnabled(true);
  exec();
}

void TForm_Logo::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// The memory figures are fresh each time the window shows.
void TForm_Logo::FormShow() {
  ui_->Label_Info->setText(WithQtLineBreaks(GetInformation()));
  ui_->Label_Info->adjustSize();
}

void TForm_Logo::closeEvent(QCloseEvent* event) {
  // The splash cannot be dismissed before its time.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TForm_Logo::mouseDoubleClickEvent(QMouseEvent*) {
  close();
}
