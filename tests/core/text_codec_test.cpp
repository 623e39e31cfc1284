/*
 * Checks UTF-8 validation and the decoding of a text file's bytes into UTF-8. Valid UTF-8 comes
 * back unchanged apart from a leading byte-order mark, and other input is decoded as code page
 * 932. An unmapped byte, or a double-byte pair cut off by the end, becomes the replacement
 * sequence.
 */
#include "core/text_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodecTest, Utf8ValidityFollowsTheStandard) {
  struct Case {
    const char* name;
    std::string_view bytes;
    bool valid;
  };
  // Besides forms the standard excludes (overlong, surrogate, out of range, truncated, stray
  // continuation), a Shift-JIS pair must also fail.
  const Case cases[] = {
      {"ascii", "C:/Tools/a.wav", true},
      {"japanese", "ＦＡ ぽぽる", true},
      {"four-byte", "\xF0\x9F\x8E\xB5", true},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut short", "\xE3\x81", false},
      {"lone continuation", "\x80", false},
      {"shift-jis FA", "\x82\x65\x82\x60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
}

TEST(TextCodecTest, ReadsUtf8AsItIsAndCodePage932Converted) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::string_view text;
  };
  const Case cases[] = {
      {"utf-8 kept", "Name=ＦＡ ぽぽる\r\n", "Name=ＦＡ ぽぽる\r\n"},
      {"byte-order mark dropped", "\xEF\xBB\xBF[System]", "[System]"},
      {"code page 932", "Name=\x82\x65\x82\x60 \x82\xdb\x82\xdb\x82\xe9\r\n",
       "Name=ＦＡ ぽぽる\r\n"},
      // Characters plain Shift-JIS lacks: circled one and the full-width tilde.
      {"windows extensions", "\x87\x40\x81\x60", "①～"},
      {"no character there", "a\x80z", "a\xEF\xBF\xBDz"},
      {"cut-off double byte", "a\x82", "a\xEF\xBF\xBD"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeTextFile(c.bytes), c.text);
  }
}

}  // namespace
