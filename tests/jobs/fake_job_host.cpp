/*
 * Implements the fake host's list and progress calls, each of which appends a step name to events
 * so tests can check order. CheckList and DeleteEntry keep the selected indices aligned with the
 * entry vector as it shrinks, and StepProgress records the overall bar position after each step.
 */
#include "fake_job_host.h"

#include <filesystem>

// Drops entries whose file is missing and any entry equal to the one kept just before it, then
// renumbers the selection to the kept positions. For example, {a,b,c} with b missing and selection
// {2} becomes {a,c} with {1}.
void FakeJobHost::CheckList() {
  events.emplace_back("CheckList");
  std::vector<std::string> kept;
  std::set<int> keptSelection;
  for (int i = 0; i < EntryCount(); ++i) {
    const std::string& entry = entries[static_cast<std::size_t>(i)];
    // Only a duplicate right after its twin is caught; equal entries further apart both stay.
    const bool duplicate = !kept.empty() && kept.back() == entry;
    if (duplicate || !std::filesystem::exists(entry)) continue;
    if (selected.count(i) != 0) keptSelection.insert(static_cast<int>(kept.size()));
    kept.push_back(entry);
  }
  entries = std::move(kept);
  selected = std::move(keptSelection);
}

std::vector<int> FakeJobHost::SelectedIndices() {
  return {selected.begin(), selected.end()};
}

std::string FakeJobHost::EntryText(int index) {
  // The hook runs before at() checks the index, so anything it throws leaves EntryText and reaches
  // the job.
  if (onEntryText) onEntryText(index);
  return entries.at(static_cast<std::size_t>(index));
}

void FakeJobHost::DeleteEntry(int index) {
  events.push_back("DeleteEntry " + entries.at(static_cast<std::size_t>(index)));
  entries.erase(entries.begin() + index);
  // Drops the deleted index and moves later ones down by one: deleting 1 from {0,2,3} gives
  // {0,1,2}.
  std::set<int> shifted;
  for (const int i : selected) {
    if (i != index) shifted.insert(i > index ? i - 1 : i);
  }
  selected = std::move(shifted);
}

void FakeJobHost::SetWindowEnabled(bool enabled) {
  events.emplace_back(enabled ? "Enable" : "Disable");
  windowEnabled = enabled;
}

void FakeJobHost::BringToFront() {
  events.emplace_back("BringToFront");
  finished = true;
}

void FakeJobHost::ShowProgress(const std::string& caption, int overallMaximum) {
  events.push_back("ShowProgress " + caption);
  progressMaximum = overallMaximum;
  position_ = 0;
}

void FakeJobHost::StepProgress() {
  // Clamped so that extra steps repeat the maximum instead of passing it.
  position_ = std::min(position_ + 1, progressMaximum);
  positions.push_back(position_);
}
