// The Form Size and Taskbar commands, and the form size applied by the load.
#include <gtest/gtest.h>

#include <optional>

#include "platform/vb/constants.h"
#include "tests/mainwin/main_window_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/watching_view.h"

namespace ks {
namespace {

using testing::MainWindowBench;

// The two message box titles that tell a refused answer from an accepted one.
const char* const kNumericTitle = "Numeric Values Required";
const char* const kRestartTitle = "For this setting to take effect please restart this program.";

// One scripted answer to the Form Size input box, where nullopt means the box returns no answer,
// paired with the percentage expected to be stored.
struct FormSizeCase {
  std::optional<std::string> answer;
  int stored;  // -1: refused as not numeric
};
// Lets gtest print a failing case by its typed answer.
void PrintTo(const FormSizeCase& c, std::ostream* os) { *os << testing::TypedAnswer(c.answer); }

class FormSizeCommand : public ::testing::TestWithParam<FormSizeCase> {};

// The width is read before the command runs, because the command only stores the percentage and
// must not resize the open window.
TEST_P(FormSizeCommand, ClampsRoundsAndStoresForTheNextStart) {
  MainWindowBench bench;
  bench.settings().FormSizePercent = 90;
  MainWindow& w = bench.Open();
  const float width = w.Width();
  // The answer is queued before the command runs, since the command asks the input box from inside
  // ChooseBy.
  bench.dialogs().AnswerInputBox(GetParam().answer);
  ASSERT_TRUE(w.mnuFormSize.ChooseBy());

  ASSERT_EQ(bench.dialogs().input_boxes.size(), 1u);
  const auto& asked = bench.dialogs().input_boxes[0];
  EXPECT_EQ(asked.prompt,
            "Enter the % of the screen you would like the form to cover.  Try between 90 and 100 for best results.  "
            "Values below 75 do not display well.");
  EXPECT_EQ(asked.title, "Please enter screen percentage.");
  // The input box offers the stored percentage, 90 here, as its default text.
  EXPECT_EQ(asked.default_text, "90");
  // back() is the last message box, the one the command shows after it has judged the answer.
  const auto& last = bench.dialogs().message_boxes.back();
  if (GetParam().stored < 0) {
    EXPECT_EQ(last.title, kNumericTitle);
    EXPECT_EQ(last.text, "Please enter only numeric values.");
    EXPECT_EQ(bench.settings().FormSizePercent, 90);
  } else {
    EXPECT_EQ(last.title, kRestartTitle);
    EXPECT_EQ(last.text, "This program must be closed and restarted for this setting to take effect.");
    EXPECT_EQ(bench.settings().FormSizePercent, GetParam().stored);
    // Zeroing the setting and then reading the pref file proves the accepted value was written to
    // the file, not only to memory.
    bench.settings().FormSizePercent = 0;
    ASSERT_TRUE(ReadPrefFile(bench.app()));
    EXPECT_EQ(bench.settings().FormSizePercent, GetParam().stored);
  }
  EXPECT_EQ(w.Width(), width);  // the open window keeps its size
}

// Answers above 100 are clamped to 100, and answers below 30, negatives included, are clamped to
// 30. Halves go to the even neighbour: 75.5 becomes 76 and 74.5 becomes 74. Text that is not a
// number, an empty answer and no answer are all refused, and the setting stays at 90.
INSTANTIATE_TEST_SUITE_P(Answers, FormSizeCommand,
                         ::testing::Values(FormSizeCase{"150", 100}, FormSizeCase{"100", 100}, FormSizeCase{"10", 30},
                                           FormSizeCase{"-5", 30}, FormSizeCase{"30", 30}, FormSizeCase{"55", 55},
                                           FormSizeCase{"75.5", 76}, FormSizeCase{"74.5", 74},
                                           FormSizeCase{"abc", -1}, FormSizeCase{"", -1},
                                           FormSizeCase{std::nullopt, -1}),
                         testing::CaseName);

// Below 100 % the Taskbar command only explains itself: the mode stays 0 and the menu item stays
// unchecked.
TEST(TaskbarCommand, RefusedBelowFullSize) {
  MainWindowBench bench;
  bench.settings().FormSizePercent = 80;
  MainWindow& w = bench.Open();
  ASSERT_TRUE(w.mnuTaskbar.ChooseBy());
  const auto& last = bench.dialogs().message_boxes.back();
  EXPECT_EQ(last.text, "The form size must be set to 100% to use the taskbar display option.");
  EXPECT_EQ(last.title, "Please set your form size to 100% to use this option.");
  EXPECT_EQ(bench.settings().TaskbarMode, 0);
  EXPECT_FALSE(w.mnuTaskbar.Checked());
}

// A 1920x1080 screen is 28800 by 16200 twips, and here its work area is 15600 twips high. Taskbar
// mode puts the window at 0,0 across the full width and the work-area height. Vertical positions
// and heights scale by 15600/16200, while column widths stay as they were.
TEST(TaskbarCommand, FitsTheWorkAreaAndBack) {
  forms::Screen screen = forms::Screen::FromPixels(1920, 1080);
  MainWindowBench bench;
  // The lambda changes a copy of the screen and hands it to the application before the window is
  // opened, so the load sees the lower work area.
  bench.app().SetScreen([&] {
    screen.work_height = 15600;
    return screen;
  }());
  MainWindow& w = bench.Open();
  const float top = w.txtCall.Top();
  const float height = w.List1.Height();
  const float comments = w.txtDX.Column(5).width;

  ASSERT_TRUE(w.mnuTaskbar.ChooseBy());
  EXPECT_EQ(bench.settings().TaskbarMode, 1);
  EXPECT_TRUE(w.mnuTaskbar.Checked());
  EXPECT_EQ(w.Left(), 0);
  EXPECT_EQ(w.Top(), 0);
  EXPECT_EQ(w.Height(), 15600);
  EXPECT_EQ(w.Width(), 28800);
  EXPECT_NEAR(w.txtCall.Top(), top * 15600 / 16200, 0.01f);
  EXPECT_NEAR(w.List1.Height(), height * 15600 / 16200, 0.5f);
  EXPECT_FLOAT_EQ(w.txtDX.Column(5).width, comments);
  EXPECT_TRUE(w.Visible());
  // Setting the mode to 9 and reading the pref file back proves that 1 was written to the file.
  bench.settings().TaskbarMode = 9;
  ASSERT_TRUE(ReadPrefFile(bench.app()));
  EXPECT_EQ(bench.settings().TaskbarMode, 1);

  // Choosing the command a second time turns the mode off and restores the 16200 height and the
  // original control positions.
  ASSERT_TRUE(w.mnuTaskbar.ChooseBy());
  EXPECT_EQ(bench.settings().TaskbarMode, 0);
  EXPECT_FALSE(w.mnuTaskbar.Checked());
  EXPECT_EQ(w.Height(), 16200);
  EXPECT_NEAR(w.txtCall.Top(), top, 0.01f);
}

// Counts the windows the view is told to take off the screen.
class HideCount final : public testing::WatchingView {
 public:
  using WatchingView::WatchingView;
  // Incremented once for each FormHidden call the view receives.
  int hidden = 0;
  void FormHidden(forms::Form&) override { ++hidden; }
};

// The window on the screen is laid out where it stands, active throughout: taken off the screen
// and put back, it would come back to the window manager as a new window, focused late, after a
// window that keys typed behind the command opened.
TEST(TaskbarCommand, LaysTheWindowOutWithoutTakingItOffTheScreen) {
  MainWindowBench bench;
  MainWindow& w = bench.Open();
  // The view is built after Open, so only hides from the command onward are counted.
  HideCount view(bench.app());
  ASSERT_TRUE(w.mnuTaskbar.ChooseBy());
  EXPECT_EQ(view.hidden, 0);
  EXPECT_TRUE(w.Visible());
  // The window also remains the application's active form.
  EXPECT_EQ(bench.app().ActiveForm(), &w);
}

// The `full` bench at 100 % supplies the reference geometry for controls of the same name. At 80
// %, 28800 becomes 23040 and 16200 becomes 12960. The window is centred: (28800 − 23040) / 2 =
// 2880 and (16200 − 12960) / 2 = 1620.
TEST(FormSizeLoad, EightyPercentOfAWideScreen) {
  MainWindowBench full;
  MainWindow& at100 = full.Open();
  MainWindowBench bench;
  bench.settings().FormSizePercent = 80;
  MainWindow& w = bench.Open();
  EXPECT_EQ(w.Width(), 23040);
  EXPECT_EQ(w.Height(), 12960);
  EXPECT_EQ(w.Left(), 2880);
  EXPECT_EQ(w.Top(), 1620);
  // For each listed control, the left, top, width and font size are each 80 % of the same
  // control's values at 100 %.
  for (forms::Control* c : {static_cast<forms::Control*>(&w.txtCall), static_cast<forms::Control*>(&w.ListView1),
                            static_cast<forms::Control*>(&w.cmdLogOn), static_cast<forms::Control*>(&w.lblDialog)}) {
    forms::Control* reference = at100.FindControl(c->Name());
    ASSERT_NE(reference, nullptr);
    SCOPED_TRACE(c->Name());
    EXPECT_FLOAT_EQ(c->Left(), reference->Left() * 80 / 100);
    EXPECT_FLOAT_EQ(c->Top(), reference->Top() * 80 / 100);
    EXPECT_FLOAT_EQ(c->Width(), reference->Width() * 80 / 100);
    EXPECT_FLOAT_EQ(c->FontSize(), reference->FontSize() * 80 / 100);
  }
  EXPECT_FLOAT_EQ(w.ListView1.Column(2).width, at100.ListView1.Column(2).width * 80 / 100);
  EXPECT_FLOAT_EQ(w.txtDX.Column(3).width, at100.txtDX.Column(3).width * 80 / 100);
  EXPECT_FLOAT_EQ(w.FontSize(), at100.FontSize() * 80 / 100);
}

// A hand-edited size that the Form Size command would never store is taken as 100 at load:
// the window covers the screen instead of having no size.
TEST(FormSizeLoad, ASizeOutsideThirtyToAHundredIsTakenAsAHundred) {
  // Each case pairs a stored percentage with the percentage the load is expected to use: values
  // outside 30 to 100 become 100.
  const struct {
    int stored;
    int taken;
  } cases[] = {{0, 100}, {29, 100}, {101, 100}, {255, 100}, {30, 30}, {100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    MainWindowBench bench;
    // The setting is a uint8_t, so 255 is the largest value a hand edit can store.
    bench.settings().FormSizePercent = static_cast<std::uint8_t>(c.stored);
    MainWindow& w = bench.Open();
    // The load writes the replacement value back into the settings as well as using it.
    EXPECT_EQ(bench.settings().FormSizePercent, c.taken);
    // For 30 % the width is 28800 × 30 / 100 = 8640.
    EXPECT_EQ(w.Width(), 28800 * c.taken / 100);
    EXPECT_TRUE(w.Visible());
  }
}

TEST(MainWindowEvents, MouseOverTheBackgroundBlanksTheDuplicateLabel) {
  MainWindowBench bench;
  MainWindow& w = bench.Open();
  // The window is shown before the mouse event is sent.
  w.Show();
  w.lblDupe.SetCaption("K1ABC");
  w.MouseMoveBy(0, 0, 100, 100);
  EXPECT_EQ(w.lblDupe.Caption(), "");
}

}  // namespace
}  // namespace ks
