/*
 * Gives the job tests a temporary folder, logs placed inside it, distinct sample waves, and
 * helpers for reading files and logs back. The expected outputs come from running the core
 * directly on the same bytes. RunToEnd and Summaries connect the test to the event loop and to the
 * scripted desktop's boxes.
 */
#include "job_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/log_file.h"
#include "core/wave_builder.h"

JobFixture::JobFixture() {
  // The QApplication must exist before the event loop or any desktop call is used.
  testing_support::EnsureQApplication();
  host_.zopLog = dir_.File("eduvodaza.zpl");
  host_.cutLog = dir_.File("eduvodaza.csl");
}

std::vector<std::uint8_t> JobFixture::SampleWave(int seed) {
  WaveBuilder builder;
  // The seed scales the middle samples: seed 0 gives 1000, seed 4 gives 5000. Seeds up to 31 keep
  // 1000*(seed+1) within int16.
  const auto s = static_cast<std::int16_t>(1000 * (seed + 1));
  // Two zero samples at the head and one at the foot give the cut test its fixed figures.
  builder.Samples16({0, 0, s, static_cast<std::int16_t>(-s), 1234, static_cast<std::int16_t>(s / 3),
                     -32768, 32767, 0});
  return builder.Build();
}

std::vector<std::string> JobFixture::ListWaves(const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < names.size(); ++i) {
    paths.push_back(WriteFile(names[i], SampleWave(static_cast<int>(i))));
  }
  // Appends to the existing entries, so repeated calls extend the list.
  host_.entries.insert(host_.entries.end(), paths.begin(), paths.end());
  return paths;
}

std::string JobFixture::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  return dir_.Write(name,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> JobFixture::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file is reported as a test failure, but an empty vector is still returned.
  EXPECT_TRUE(in.good()) << "missing file " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool JobFixture::Exists(const std::string& path) {
  return std::filesystem::exists(path);
}

std::vector<std::uint8_t> JobFixture::Reduced(const std::vector<std::uint8_t>& bytes,
                                              std::uint8_t level) const {
  TWave wave;
  PutImage(wave, bytes);
  // Reads host_.setFooter when called, so it follows any change a test made just before.
  wave.Zopimize(level, host_.setFooter);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  return ImageOf(wave);
}

std::vector<std::uint8_t> JobFixture::Cut(const std::vector<std::uint8_t>& bytes) const {
  TWave wave;
  PutImage(wave, bytes);
  wave.CutSilence(host_.setFooter);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  return ImageOf(wave);
}

std::vector<std::string> JobFixture::LogLines(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  const std::string text(bytes.begin(), bytes.end());
  if (!text.empty()) {
    // Requires the whole text to end in CR LF before splitting it into lines.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line ends with CR LF";
  }
  return SplitLogLines(text);
}

void JobFixture::RunToEnd() {
  // Fails the test if the job's last step never runs while events are pumped.
  ASSERT_TRUE(testing_support::ProcessEventsUntil([this] { return host_.finished; }))
      << "the job never finished";
}

std::vector<std::string> JobFixture::Summaries() const {
  std::vector<std::string> texts;
  // One text per message box, in the order the boxes were shown.
  for (const auto& box : desktop_.messages) texts.push_back(box.text.toStdString());
  return texts;
}
