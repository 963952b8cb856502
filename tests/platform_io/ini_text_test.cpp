// The text of a per-user settings file, as an editor on any system may leave it, and as the
// store writes it again.
#include "platform/io/ini_text.h"

#include <gtest/gtest.h>

#include "platform/io/serial_port.h"
#include "platform/io/settings_store.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace ks::io {
namespace {

TEST(IniText, ReadsEveryLineEndAndTrimsNamesKeysAndValues) {
  const IniSections serial_ports = {{"SerialPorts", {{"Port3", "/dev/ttyUSB0"}, {"Port4", "/dev/ttyUSB1"}}}};
  const struct {
    const char* text;
    IniSections read;
  } cases[] = {
      {"[SerialPorts]\nPort3=/dev/ttyUSB0\nPort4=/dev/ttyUSB1\n", serial_ports},
      {"[SerialPorts]\r\nPort3=/dev/ttyUSB0\r\nPort4=/dev/ttyUSB1", serial_ports},
      {"[SerialPorts]\rPort3=/dev/ttyUSB0\rPort4=/dev/ttyUSB1\r", serial_ports},
      {"[SerialPorts]\r\n\rPort3=/dev/ttyUSB0\n\r\nPort4=/dev/ttyUSB1\n\r", serial_ports},  // mixed, blank lines
      {"\t[ SerialPorts\t]  \nPort3 = /dev/ttyUSB0\t\n  Port4\t=\t/dev/ttyUSB1  \n", serial_ports},
      {"; a comment\r  ;Port3=/dev/ttyS0\r[SerialPorts]\r;Port3=x\rno value\rPort3=/dev/ttyUSB0\rPort4=/dev/ttyUSB1",
       serial_ports},
      {"A = a b = c \r[S]\rB=\r", {{"", {{"A", "a b = c"}}}, {"S", {{"B", ""}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIniText(c.text), c.read);
  }
}

// What the store writes reads back as it was saved; a file with CR ends, written again after
// a save, keeps every value.
TEST(IniText, TheStoreWritesWhatItReads) {
  ks::testing::TempDir dir;
  IniSettingsStore store(dir.path());
  ks::testing::WriteBytes(store.Location("Keystone"), "[SerialPorts]\rPort3 = /dev/ttyUSB0\r[Other]\rA=1\r");
  EXPECT_EQ(SerialDevicePath(store, 3), "/dev/ttyUSB0");

  ASSERT_TRUE(store.SaveSetting("Keystone", "Other", "Name", "  Jane\tDoe \r\n"));
  EXPECT_EQ(ks::testing::ReadBytes(store.Location("Keystone")),
            "[Other]\nA=1\nName=Jane\tDoe\n[SerialPorts]\nPort3=/dev/ttyUSB0\n");
  EXPECT_EQ(store.GetSetting("Keystone", "Other", "Name", ""), "Jane\tDoe");
  EXPECT_EQ(SerialDevicePath(store, 3), "/dev/ttyUSB0");

  const IniSections sections = {{"", {{"A", "1"}}}, {"S [x]", {{"k;", "v=w ;x"}, {"", "[y]"}}}};
  EXPECT_EQ(ParseIniText(FormatIniText(sections)), sections);
}

}  // namespace
}  // namespace ks::io
