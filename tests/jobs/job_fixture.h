#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_job_host.h"
#include "support/qt_app.h"
#include "support/scoped_install.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

// A temporary folder of small wave files, a fake host listing them and a scripted desktop
// that takes the summary; tests start a job and let the UI thread serve it to the end.
class JobFixture : public ::testing::Test {
 protected:
  JobFixture();

  // A distinct small 16-bit wave for entry `seed`, with silence at both ends.
  [[nodiscard]] static std::vector<std::uint8_t> SampleWave(int seed);
  // Writes a wave per name into the folder and lists it; returns the paths.
  std::vector<std::string> ListWaves(const std::vector<std::string>& names);
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
  [[nodiscard]] static std::vector<std::uint8_t> ReadFile(const std::string& path);
  [[nodiscard]] static bool Exists(const std::string& path);
  // What the reduction (or the cut) of these bytes gives, by the core directly.
  [[nodiscard]] std::vector<std::uint8_t> Reduced(const std::vector<std::uint8_t>& bytes,
                                                  std::uint8_t level) const;
  [[nodiscard]] std::vector<std::uint8_t> Cut(const std::vector<std::uint8_t>& bytes) const;
  // The log's lines (CR LF after each).
  [[nodiscard]] static std::vector<std::string> LogLines(const std::string& path);

  // Serves the running job's hand-overs until its last step has run.
  void RunToEnd();
  [[nodiscard]] std::vector<std::string> Summaries() const;

  testing_support::TempDir dir_;
  testing_support::ScriptedDesktop desktop_;
  testing_support::ScopedDesktop installed_{desktop_};
  FakeJobHost host_;
};
