// The main windows fitted to the screen by their load: positions, sizes, fonts and list
// columns as the design gives them, times the screen's ratios (and the form size).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/mainwin/main_window_fixture.h"
#include "tests/support/case_name.h"

namespace ks {
namespace {

using testing::MainWindowBench;

// One screen size in pixels, a form size percentage, and whether the in-state window (Infrm) or
// the out-of-state window is opened.
struct ScreenCase {
  int width_px;
  int height_px;
  int percent;
  bool in_state;
};
// Prints a case as, for example, "1920x1080 at 90 out-of-state".
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.width_px << 'x' << c.height_px << " at " << c.percent << (c.in_state ? " in-state" : " out-of-state");
}

class MainWindowLayout : public ::testing::TestWithParam<ScreenCase> {};

// Design geometry (left, top, width, height) of a control times the screen's ratios and the
// form size.
void ExpectPlaced(const forms::Control& c, float left, float top, float width, float height, float rx, float ry,
                  float p) {
  // Puts the control's name in any failure message from the checks below.
  SCOPED_TRACE(c.Name());
  // Each check allows half a twip either way.
  EXPECT_NEAR(c.Left(), left * rx * p, 0.5f);
  EXPECT_NEAR(c.Top(), top * ry * p, 0.5f);
  EXPECT_NEAR(c.Width(), width * rx * p, 0.5f);
  EXPECT_NEAR(c.Height(), height * ry * p, 0.5f);
}

TEST_P(MainWindowLayout, FitsDesignToScreenAndFormSize) {
  const ScreenCase sc = GetParam();
  MainWindowBench bench(sc.width_px, sc.height_px);
  bench.settings().FormSizePercent = static_cast<std::uint8_t>(sc.percent);
  // OutOfState 0 makes Open return the in-state window.
  bench.settings().OutOfState = sc.in_state ? 0 : 1;
  MainWindow& w = bench.Open();

  // The expected sizes count 15 twips per pixel, so 1920 pixels are 28800 twips.
  const float sw = static_cast<float>(sc.width_px) * 15;
  const float sh = static_cast<float>(sc.height_px) * 15;
  // The design screen is 9600 by 7200 twips, so 1920x1080 gives rx 3 and ry 2.25, and 640x480
  // gives 1 for both.
  const float rx = sw / 9600;
  const float ry = sh / 7200;
  const float p = static_cast<float>(sc.percent) / 100;
  // The smaller ratio scales the fonts that must fit both ways, such as ListView1 and the Label10
  // grid.
  const float smaller = std::min(rx, ry);

  EXPECT_TRUE(w.Visible());
  EXPECT_NEAR(w.Width(), sw * p, 0.5f);
  EXPECT_NEAR(w.Height(), sh * p, 0.5f);
  // The window is centred: at 90 % on a 28800-twip-wide screen, Left is (28800 − 25920) / 2 =
  // 1440.
  EXPECT_NEAR(w.Left(), (sw - sw * p) / 2, 0.5f);
  EXPECT_NEAR(w.Top(), (sh - sh * p) / 2, 0.5f);
  // The form's own font scales by rx alone.
  EXPECT_NEAR(w.FontSize(), 8.25f * rx * p, 0.01f);
  // The form's font is bold only in the in-state window.
  EXPECT_EQ(w.GetFont().bold, sc.in_state);

  ExpectPlaced(w.ListView1, 0, 480, 6375, 1935, rx, ry, p);
  ExpectPlaced(w.cmdEdit, 2160, 1440, 1215, 855, rx, ry, p);
  ExpectPlaced(w.txtCall, 0, 2970, 1135, 285, rx, ry, p);
  ExpectPlaced(w.txtRSTR, 1200, 2970, 1015, 285, rx, ry, p);
  EXPECT_NEAR(w.ListView1.FontSize(), 8.25f * smaller * p, 0.01f);
  EXPECT_NEAR(w.txtDX.Column(5).width, 3400 * rx * p, 0.5f);  // "Comments"
  // The Status column is kept at zero width.
  EXPECT_EQ(w.txtDX.Column(4).width, 0);                      // "Status"
  // The multiplier lists reach down to Line3.
  EXPECT_NEAR(w.List1.Top() + w.List1.Height(), w.Line3.Y1(), 0.01f);
  EXPECT_EQ(w.List2.Height(), w.List1.Height());

  if (sc.in_state) {
    // The cast is valid because Open returned Infrm when OutOfState is 0.
    auto& in = static_cast<Infrm&>(w);
    ExpectPlaced(w.txtCntry, 2280, 2970, 1980, 285, rx, ry, p);
    ExpectPlaced(w.txtSec, 4320, 2970, 1575, 285, rx, ry, p);
    ExpectPlaced(w.lblDialog, 0, 3360, 2895, 795, rx, ry, p);
    ExpectPlaced(in.List3, 5400, 3600, 1125, 2370, rx, ry, p);
    ExpectPlaced(in.Label10(79), 6600, 5400, 495, 255, rx, ry, p);
    // In the design, lblSecCA ends at 8760 + 720 = 9480 twips of the 9600 width.
    ExpectPlaced(in.lblSecCA, 8760, 3720, 720, 300, rx, ry, p);  // up to the inner edge
    EXPECT_NEAR(in.Label10(1).FontSize(), 6 * smaller * p, 0.01f);
    EXPECT_EQ(in.Label10(1).GetFont().name, "MS Serif");
    EXPECT_NEAR(w.Line3.Y1(), 5970 * ry * p, 0.5f);
    EXPECT_EQ(in.List3.Height(), w.List1.Height());
    EXPECT_NEAR(w.ListView1.Column(1).width, 530 * rx * p, 0.5f);
  } else {
    ExpectPlaced(w.txtSec, 2280, 2970, 1785, 285, rx, ry, p);
    ExpectPlaced(w.txtPts, 4120, 2970, 570, 285, rx, ry, p);
    ExpectPlaced(w.lblDialog, 0, 3360, 4695, 885, rx, ry, p);
    ExpectPlaced(w.List2, 4920, 2940, 2205, 2985, rx, ry, p);
    ExpectPlaced(w.cmdLogOn, 1440, 6000, 1575, 435, rx, ry, p);
    EXPECT_NEAR(w.Line3.Y1(), 5925 * ry * p, 0.5f);
    EXPECT_NEAR(w.ListView1.Column(1).width, 550 * rx * p, 0.5f);
    EXPECT_NEAR(w.ListView1.Column(4).width, 1200 * rx * p, 0.5f);  // "County"
  }
}

// The 640x480 cases run at ratio 1, so they check the design values themselves.
INSTANTIATE_TEST_SUITE_P(Screens, MainWindowLayout,
                         ::testing::Values(ScreenCase{640, 480, 100, false}, ScreenCase{640, 480, 100, true},
                                           ScreenCase{1920, 1080, 100, false}, ScreenCase{1920, 1080, 100, true},
                                           ScreenCase{1280, 1024, 100, false}, ScreenCase{1280, 1024, 100, true},
                                           ScreenCase{1920, 1080, 90, false}, ScreenCase{1280, 1024, 90, true},
                                           ScreenCase{640, 480, 85, false}),
                         testing::CaseName);

// A share of the screen that would reach over the task bar: the window comes out smaller
// still, as a smaller share would make it, and stands inside the work area.
TEST(MainWindowLayout, AShareTallerThanTheWorkAreaIsScaledIntoIt) {
  // The 99 % layout would be 16200 × 0.99 = 16038 twips high, taller than the work area. The whole
  // layout is scaled by p = work_height / 16038, and the window fills the work-area height.
  MainWindowBench bench(1920, 1080);  // a task bar of 30 pixels at the bottom
  bench.settings().FormSizePercent = 99;
  MainWindow& w = bench.Open();
  const forms::Screen& screen = bench.app().GetScreen();
  const float p = screen.work_height / (16200 * 0.99f);  // what is left of the 99 % layout
  EXPECT_NEAR(w.Height(), screen.work_height, 0.5f);
  EXPECT_NEAR(w.Width(), 28800 * 0.99f * p, 0.5f);
  EXPECT_GE(w.Top(), 0);
  EXPECT_LE(w.Top() + w.Height(), screen.work_top + screen.work_height + 0.5f);
  // The window stays centred across the full 28800-twip screen width.
  EXPECT_NEAR(w.Left(), (28800 - w.Width()) / 2, 0.5f);
  // 9.75 is the design size of txtCall's font, scaled by the smaller ratio 2.25, the share and p.
  EXPECT_NEAR(w.txtCall.FontSize(), 9.75f * 2.25f * 0.99f * p, 0.01f);
  EXPECT_NEAR(w.txtCall.Top(), 2970 * 2.25f * 0.99f * p, 0.5f);
  EXPECT_NEAR(w.ListView1.Column(2).width, 1200 * 3 * 0.99f * p, 0.5f);
}

// At the design screen size both ratios are 1, so the load changes no design value.
TEST(MainWindowLayout, DesignScreenLeavesEverythingAsDesigned) {
  MainWindowBench bench(640, 480);
  MainWindow& w = bench.Open();
  EXPECT_EQ(w.Left(), 0);
  EXPECT_EQ(w.Top(), 0);
  EXPECT_EQ(w.Width(), 9600);
  EXPECT_EQ(w.Height(), 7200);
  EXPECT_EQ(w.ListView1.Column(2).width, 1200);
  EXPECT_EQ(w.lblDialog.FontSize(), 9.75f);
}

// txtCall's font follows the smaller ratio, which is ry on a wide screen and rx on a tall one,
// while the form's font always follows rx.
TEST(MainWindowLayout, WideScreenFontsFollowHeightTallScreenWidth) {
  {
    MainWindowBench bench(1920, 1080);  // rx 3, ry 2.25
    MainWindow& w = bench.Open();
    EXPECT_FLOAT_EQ(w.txtCall.FontSize(), 9.75f * 2.25f);
    EXPECT_FLOAT_EQ(w.FontSize(), 8.25f * 3);
  }
  {
    MainWindowBench bench(1280, 1024);  // rx 2, ry 2.133
    MainWindow& w = bench.Open();
    EXPECT_FLOAT_EQ(w.txtCall.FontSize(), 9.75f * 2);
    EXPECT_FLOAT_EQ(w.FontSize(), 8.25f * 2);
  }
}

// At full size, taskbar mode sets the height to 1050 × 15 = 15750 twips and scales vertical
// positions by 15750/16200 after ry. Column widths scale by rx alone.
TEST(MainWindowLayout, TaskbarModeFitsTheWorkAreaAtFullSize) {
  MainWindowBench bench(1920, 1080);  // work area 1050 pixels high
  bench.settings().TaskbarMode = 1;
  MainWindow& w = bench.Open();
  EXPECT_EQ(w.Height(), 15750);
  EXPECT_EQ(w.Width(), 28800);
  EXPECT_TRUE(w.mnuTaskbar.Checked());
  EXPECT_NEAR(w.txtCall.Top(), 2970 * 2.25f * 15750 / 16200, 0.5f);
  EXPECT_NEAR(w.txtDX.Column(1).width, 1040 * 3, 0.5f);
}

// Below 100 % the check mark is kept, but the geometry is the plain 80 % layout.
TEST(MainWindowLayout, BelowFullSizeTaskbarModeKeepsItsCheckMarkOnly) {
  MainWindowBench bench(1920, 1080);
  bench.settings().TaskbarMode = 1;
  bench.settings().FormSizePercent = 80;
  MainWindow& w = bench.Open();
  EXPECT_TRUE(w.mnuTaskbar.Checked());
  EXPECT_EQ(w.Width(), 23040);
  EXPECT_EQ(w.Height(), 12960);
  EXPECT_EQ(w.Left(), 2880);
  EXPECT_EQ(w.Top(), 1620);
}

}  // namespace
}  // namespace ks
