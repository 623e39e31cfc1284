#include "ui/wave_playback.h"

#include "core/wave.h"
#include "platform/desktop.h"
#include "platform/sound_player.h"

void TestPlay(TWave& wave, std::uint8_t level) {
  wave.Zopimize(level, false);
  PlayImage(wave);
}

void PlayImage(const TWave& wave) {
  platform::soundPlayer().PlayImage(wave.FileImage.bytes());
}

void ShowProperty(TWave& wave, const QString& caption) {
  // The report is plain text: file names never reach it, so nothing in it is markup.
  platform::desktop().ShowReport(QString::fromStdString(wave.PropertyText()), caption);
}
