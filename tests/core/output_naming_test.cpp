/*
 * Checks PlanOutput, which takes a source path and a method number. It returns the output name, a
 * folder to create and a path for a copy of the original, each empty when not needed. Method 1
 * puts a .bak copy beside the source, 2 adds (New) before the extension, 3 copies the original
 * into an Old folder beside it, and 4 writes into a New folder. Methods 0, 5 and 255 write over
 * the source.
 */
#include "core/output_naming.h"

#include <gtest/gtest.h>

namespace {

struct PlanCase {
  const char* source;
  int method;
  const char* output;
  const char* folder;
  const char* copy;
};

TEST(PlanOutputTest, EveryMethodNamesItsOutputFolderAndCopy) {
  // The extension is what follows the last dot of the file's own name, so a.b.wav takes (New)
  // before .wav while the dot in My.Dir is no extension. A colon as the second character is a
  // drive prefix, so C:a.wav puts New right after it, but one further in, as in ab:c.wav, stays
  // part of the name.
  const PlanCase cases[] = {
      {"C:/Music/a.wav", 0, "C:/Music/a.wav", "", ""},
      {"C:/Music/a.wav", 1, "C:/Music/a.wav", "", "C:/Music/a.bak"},
      {"C:/Music/a.wav", 2, "C:/Music/a(New).wav", "", ""},
      {"C:/Music/a.wav", 3, "C:/Music/a.wav", "C:/Music/Old", "C:/Music/Old/a.wav"},
      {"C:/Music/a.wav", 4, "C:/Music/New/a.wav", "C:/Music/New", ""},
      {"C:/Music/a.wav", 255, "C:/Music/a.wav", "", ""},
      {"C:/Music/a.wav", 5, "C:/Music/a.wav", "", ""},
      // Backslashes and mixed separators give the slash form.
      {"C:\\Music\\a.wav", 4, "C:/Music/New/a.wav", "C:/Music/New", ""},
      {"C:\\Music/a.wav", 3, "C:/Music/a.wav", "C:/Music/Old", "C:/Music/Old/a.wav"},
      {"C:\\Music\\a.wav", 0, "C:/Music/a.wav", "", ""},
      // No extension; a dot only in a folder name; the marker added once more.
      {"C:/Music/readme", 1, "C:/Music/readme", "", "C:/Music/readme.bak"},
      {"C:/My.Dir/take1", 2, "C:/My.Dir/take1(New)", "", ""},
      {"C:/Music/a(New).wav", 2, "C:/Music/a(New)(New).wav", "", ""},
      {"C:/Music/a.b.wav", 2, "C:/Music/a.b(New).wav", "", ""},
      // A drive root, a drive prefix without a separator, a bare name.
      {"C:/a.wav", 3, "C:/a.wav", "C:/Old", "C:/Old/a.wav"},
      {"C:/a.wav", 4, "C:/New/a.wav", "C:/New", ""},
      {"C:a.wav", 4, "C:New/a.wav", "C:New", ""},
      {"a.wav", 4, "New/a.wav", "New", ""},
      {"/home/u/a.wav", 1, "/home/u/a.wav", "", "/home/u/a.bak"},
      // A colon past the start is an ordinary character of a name here.
      {"/music/10:30 take.wav", 4, "/music/New/10:30 take.wav", "/music/New", ""},
      {"/music/live:a.wav", 2, "/music/live:a(New).wav", "", ""},
      {"take:1.wav", 3, "take:1.wav", "Old", "Old/take:1.wav"},
      {"ab:c.wav", 4, "New/ab:c.wav", "New", ""},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " method " + std::to_string(c.method));
    const OutputPlan plan = PlanOutput(c.source, static_cast<std::uint8_t>(c.method));
    EXPECT_EQ(plan.outputName, c.output);
    EXPECT_EQ(plan.folderToMake, c.folder);
    EXPECT_EQ(plan.backupCopy, c.copy);
    // No plan may keep a backslash in its output name, whatever the input.
    EXPECT_EQ(plan.outputName.find('\\'), std::string::npos);
  }
}

TEST(PlanOutputTest, SlashAndBackslashFormsAgreeForEveryMethod) {
  // Methods 0 to 5 cover each named method plus one unknown number, and each must give the same
  // three paths for both separator forms.
  for (int method = 0; method <= 5; ++method) {
    SCOPED_TRACE(method);
    const auto m = static_cast<std::uint8_t>(method);
    const OutputPlan slashes = PlanOutput("D:/A Dir/sub/x.y.wav", m);
    const OutputPlan backslashes = PlanOutput("D:\\A Dir\\sub\\x.y.wav", m);
    EXPECT_EQ(slashes.outputName, backslashes.outputName);
    EXPECT_EQ(slashes.folderToMake, backslashes.folderToMake);
    EXPECT_EQ(slashes.backupCopy, backslashes.backupCopy);
  }
}

}  // namespace
