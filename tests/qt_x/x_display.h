#pragma once
// An Xvfb display of the test's own, on a number the server chooses free, ended with the
// object; DISPLAY names it meanwhile.
#include <sys/types.h>

#include <string>

#include <QApplication>

namespace ks::testing {

class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// Qt's application on the X server that DISPLAY names, by Qt's own X platform.
class XApplication {
 public:
  XApplication() = default;
  XApplication(const XApplication&) = delete;
  XApplication& operator=(const XApplication&) = delete;

 private:
  int argc_ = 3;
  char name_[7] = "x_test";
  char platform_[10] = "-platform";
  char xcb_[4] = "xcb";
  char* argv_[4] = {name_, platform_, xcb_, nullptr};
  QApplication app_{argc_, argv_};
};

}  // namespace ks::testing
