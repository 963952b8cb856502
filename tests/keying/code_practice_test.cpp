// Code practice: random groups, sending the text with its echo, and the keyboard box.
#include <gtest/gtest.h>

#include "keying/windows/CWFrm.h"
#include "keying/windows/frmCodePractice.h"
#include "tests/keying/keying_fixture.h"

namespace ks::testing {
namespace {

class CodePracticeTest : public KeyingTest {
 protected:
  CodePracticeTest() {
    app().Get<CWFrm>().Option3.SetValue(true);
    app().Get<CWFrm>().Text11.SetText("12");
  }
  frmCodePractice& practice() { return app().Get<frmCodePractice>(); }
};

TEST_F(CodePracticeTest, GroupsComeFromTheTable) {
  practice().Command2.Press();
  const std::string all = practice().Text1.Text();
  ASSERT_EQ(all.size(), 60u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i % 6 == 5) {
      EXPECT_EQ(all[i], ' ');
    } else {
      EXPECT_NE(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?/-").find(all[i]), std::string::npos) << all;
    }
  }
  practice().Option1.SetValue(true);
  practice().Text3.SetText("abc");
  practice().Command2.Press();
  EXPECT_EQ(practice().Text3.Text(), "10");
  for (const char c : practice().Text1.Text()) EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'Z'));
  practice().Text3.SetText("0");
  practice().Command2.Press();
  EXPECT_EQ(practice().Text1.Text(), "");
  // The ends of the uniform range map to the first and the last slot.
  EXPECT_EQ(RandomGroups(1, 2, 41, practice().PracticeCharacters, [n = 0]() mutable { return n++ ? 0.9999999 : 0.0; }),
            "A- ");
}

TEST_F(CodePracticeTest, SendKeysEachCharacterAndEchoesIt) {
  practice().Text1.SetText("EE");
  practice().Command3.Press();
  EXPECT_EQ(practice().Text2.Text(), "EE");
  EXPECT_EQ(devices->transitions.size(), 4u);
  EXPECT_EQ(keying().CWSending, 0);
}

TEST_F(CodePracticeTest, KeyboardBoxSendsAndBackspaceTakesTheEcho) {
  practice().Show();
  practice().Text5.SetFocus();
  practice().TypeText("e");
  EXPECT_EQ(practice().Text2.Text(), "E");
  EXPECT_EQ(practice().Text5.Text(), "");
  EXPECT_EQ(devices->transitions.size(), 2u);
  practice().TypeKey(8, 8);
  EXPECT_EQ(practice().Text2.Text(), "");
}

TEST_F(CodePracticeTest, FasterRaisesTheCWSpeed) {
  app().Get<CWFrm>().Text11.SetText("13");
  practice().Command7.Press();
  EXPECT_EQ(app().Get<CWFrm>().Text11.Text(), "14");
  EXPECT_EQ(practice().Label8.Caption(), "14");
}

// The close box while Morse is being sent: refused while the window's own keys are being sent
// (the buffer is emptied, and the sending ends at the next character); let through for a
// message that was being sent when the window came up, which waits beneath the window until it
// closes and so could never end first. Either way the rest of the buffer is dropped.
TEST_F(CodePracticeTest, TheCloseBoxWaitsForItsOwnSendingButNotForAMessageBeneath) {
  bool closed = true;
  app().Loop().Post([&] { closed = practice().CloseBy(); });
  practice().Show();
  practice().Text5.SetFocus();
  practice().TypeText("e");
  EXPECT_FALSE(closed) << "closed while its own E was being sent";
  EXPECT_TRUE(app().IsLoaded<frmCodePractice>());
  EXPECT_EQ(keying().CWSending, 0);
  EXPECT_TRUE(practice().Unload()) << "once the sending has ended";

  closed = false;
  h.loop().ScriptModal("frmCodePractice", [&](forms::Form& window) { closed = window.CloseBy(); });
  app().Loop().Post([&] { practice().ShowModal(); });
  keying().CWBuffer = "EEE";
  const std::size_t keyed_before = devices->transitions.size();
  app().Get<CWFrm>().LoopThroughCWBuffer();  // the practice window comes up after the first E
  EXPECT_TRUE(closed) << "the window stayed up over the message it holds";
  EXPECT_FALSE(app().IsLoaded<frmCodePractice>());
  EXPECT_EQ(devices->transitions.size() - keyed_before, 2u) << "the rest of the message went with the buffer";
  EXPECT_EQ(keying().CWSending, 0);
  EXPECT_EQ(keying().CWDrains, 0);
}

}  // namespace
}  // namespace ks::testing
