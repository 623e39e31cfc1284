#include "ui/hints.h"

#include <QApplication>
#include <QProxyStyle>
#include <QSlider>
#include <algorithm>

#include "ui/line_breaks.h"
#include "ui/main_form.h"
#include "ui_main_form.h"

namespace {

// "\r" starts a new line of a hint.
constexpr char kListBoxHint[] =
    "減質/無音カットしたいファイルをこのリストに追加して下さい。\r"
    "追加するには下の「追加」ボタンか、右クリックメニューより\r"
    "追加して下さい。エクスプローラ等からのドロップでもOKです。\r"
    "そしてバックアップの設定(や減質レベルを設定)して、対象範囲を\r"
    "選択し「減質を実行」か「無音部分削除」ボタンを押して下さい。\r"
    "\r"
    "なお、このプログラムはメインメニューや右クリックメニューや\r"
    "メニューの各項目に割り振られたショートカットキーを押す事で、\r"
    "大体全部の動作をできるようにしてあります。(Ctrl + ? 等です)";

constexpr char kLevelHint[] =
    "Zopimize減質レベルを8段階のトラックバーから選んで下さい。\r"
    "(一番左が最弱のLv1、一番右が最強のLv8、標準はLv3です)\r"
    "\r"
    "レベルが高いとより圧縮しやすいように減質しますが、\r"
    "その分音質は落ちます。推奨レベルはLv2～4です。";

constexpr char kDeleteHint[] =
    "ここにチェックをつけておくと、減質/無音部分カットが\r"
    "正常に終了したらそのファイルはリストから消去されます。";

constexpr char kExeCutHint[] =
    "選択されたファイルの先頭と末尾の完全無音部分を削除します。\r"
    "バックアップ設定等は大丈夫ですか？(CD-DAやMP3からのWave推奨)";

// Names the group's last item, whatever it is called.
QString FileMethodHint(const QString& lastItemCaption) {
  return QStringLiteral("ここでファイルの検索方法を指定します。一番下の\r「") + lastItemCaption +
         QStringLiteral(
             "」\rにすると、場合によっては処理が終わらない程長い時間が\r"
             "かかってしまう可能性がありますので、上の方の階層の\r"
             "ディレクトリを選択する際には注意してください。");
}

void SetHint(QWidget* control, const QString& text) {
  control->setToolTip(WithQtLineBreaks(text));
}

// Qt takes the delay before a tooltip from the style.
class HintTimingStyle : public QProxyStyle {
 public:
  int beforeMs = 0;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return beforeMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void TForm_Main::SetHints() {
  auto& form = *ui_;
  SetHint(form.ListBox, QString::fromUtf8(kListBoxHint));
  SetHint(form.RadioGroup_File,
          FileMethodHint(radioGroupFile().ItemCaption(radioGroupFile().Count() - 1)));
  SetHint(form.Label_Level, QString::fromUtf8(kLevelHint));
  for (QWidget* copy :
       {static_cast<QWidget*>(form.Label_Weak), static_cast<QWidget*>(form.Label_Strong),
        static_cast<QWidget*>(form.TrackBar)}) {
    copy->setToolTip(form.Label_Level->toolTip());
  }
  SetHint(form.CheckBox_Delete, QString::fromUtf8(kDeleteHint));
  SetHint(form.Button_ExeCut, QString::fromUtf8(kExeCutHint));
}

void ApplyHintTiming(QWidget* window, int beforeMs, int hideMs) {
  auto* style = dynamic_cast<HintTimingStyle*>(QApplication::style());
  if (style == nullptr) {
    style = new HintTimingStyle;
    QApplication::setStyle(style);  // the application takes it
  }
  style->beforeMs = std::max(beforeMs, 0);
  // Every control, so hints set later keep the same time. Qt picks a duration from the
  // text's length when none (or zero) is given.
  for (auto* control : window->findChildren<QWidget*>()) {
    control->setToolTipDuration(hideMs > 0 ? hideMs : -1);
  }
}
