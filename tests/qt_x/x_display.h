#pragma once
// An Xvfb display of the test's own, on a number the server chooses free, ended with the
// object; DISPLAY names it meanwhile.
#include <sys/types.h>

#include <string>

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

}  // namespace ks::testing
